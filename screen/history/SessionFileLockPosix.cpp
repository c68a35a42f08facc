#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "screen/core/Utf8Path.h"
#include "screen/history/SessionFileLock.h"
#include "screen/history/StoreFailure.h"

namespace telvane {
namespace {

// flock, not fcntl: its lock belongs to the open file, so two stores in one process
// exclude each other too, and closing some other descriptor of the file keeps it.
// O_CLOEXEC: a program the panel starts (the browser) must not inherit it.
// Opened for writing where it may be: NFS (and CIFS) carry flock as a byte-range lock,
// whose exclusive form needs a descriptor open for writing. Read-only only for a user
// who may not write the file.
int OpenLockFile(const std::filesystem::path& lock) {
    const auto open = [&](int access) {
        int fd;
        do {
            fd = ::open(lock.c_str(), access | O_CREAT | O_CLOEXEC, 0644);
        } while (fd < 0 && errno == EINTR);
        return fd;
    };
    int fd = open(O_RDWR);
    if (fd < 0 && errno == EACCES) fd = open(O_RDONLY);
    if (fd >= 0) return fd;
    const int error = errno;
    const StoreFailure kind =
        error == EACCES || error == EPERM || error == EROFS ? StoreFailure::ReadOnly : StoreFailure::Unavailable;
    throw StoreFailed(kind, PathToUtf8(lock) + " cannot be made: " + std::strerror(error));
}

}  // namespace

SessionFileLock::SessionFileLock(const std::filesystem::path& sessionFile) {
    const std::filesystem::path lock = SessionLockFilePath(sessionFile);
    const int fd = OpenLockFile(lock);
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            throw StoreFailed(StoreFailure::InUse, PathToUtf8(lock) + " is held by another copy of the panel");
        throw StoreFailed(StoreFailure::Unavailable, PathToUtf8(lock) + " cannot be locked: " + std::strerror(error));
    }
    handle_ = fd;
}

SessionFileLock::~SessionFileLock() { ::close(static_cast<int>(handle_)); }

}  // namespace telvane
