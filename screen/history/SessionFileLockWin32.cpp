#include <windows.h>

#include <string>

#include "screen/core/Utf8Path.h"
#include "screen/history/SessionFileLock.h"
#include "screen/history/StoreFailure.h"

namespace telvane {
namespace {

std::string SystemError(DWORD error) { return "system error " + std::to_string(error); }

}  // namespace

// The handle is shared for reading and writing, so opening the lock file never fails for
// another copy's sake; the byte-range lock is what excludes. Not for deleting: a file
// deleted while held would let the next copy make and lock a new one beside this lock.
// The handle is not inherited by programs the panel starts.
SessionFileLock::SessionFileLock(const std::filesystem::path& sessionFile) {
    const std::filesystem::path lock = SessionLockFilePath(sessionFile);
    const HANDLE file = CreateFileW(lock.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const StoreFailure kind = error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT
                                      ? StoreFailure::ReadOnly
                                      : StoreFailure::Unavailable;
        throw StoreFailed(kind, PathToUtf8(lock) + " cannot be made: " + SystemError(error));
    }
    // Its first byte, which need not exist: Windows locks ranges past a file's end.
    OVERLAPPED firstByte{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &firstByte)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING)
            throw StoreFailed(StoreFailure::InUse, PathToUtf8(lock) + " is held by another copy of the panel");
        throw StoreFailed(StoreFailure::Unavailable, PathToUtf8(lock) + " cannot be locked: " + SystemError(error));
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
}

SessionFileLock::~SessionFileLock() { CloseHandle(reinterpret_cast<HANDLE>(handle_)); }

}  // namespace telvane
