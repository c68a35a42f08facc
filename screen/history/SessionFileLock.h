// Only one panel at a time writes a session file: the writer holds an exclusive lock on a
// small file beside it ("Telvane sessions.db.lock") for as long as it records. The system
// drops the lock with the last handle to it, so a panel that ends, crashes or is killed
// leaves the file free. SQLite's own locks on the database cannot serve: they are taken
// per transaction, and on POSIX any descriptor of the file that closes drops them all.
//
// The lock file is opened for reading only, so a user who may only read it can still take
// the lock; it is never deleted, as deleting it would let two writers lock two files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace telvane {

inline constexpr std::string_view kSessionLockSuffix = ".lock";

std::filesystem::path SessionLockFilePath(const std::filesystem::path& sessionFile);

class SessionFileLock {
public:
    // Takes the lock of `sessionFile` without waiting, making the lock file when there is
    // none. Throws StoreFailed: InUse while another writer holds it, ReadOnly when the
    // lock file cannot be made for want of rights, Unavailable otherwise.
    explicit SessionFileLock(const std::filesystem::path& sessionFile);
    ~SessionFileLock();
    SessionFileLock(const SessionFileLock&) = delete;
    SessionFileLock& operator=(const SessionFileLock&) = delete;

private:
    std::intptr_t handle_;  // a descriptor on POSIX, a HANDLE on Windows
};

}  // namespace telvane
