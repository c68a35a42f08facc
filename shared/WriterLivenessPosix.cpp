// The liveness token as a POSIX shared memory object with open-file-description locks
// on its byte 0: the system drops a process's locks when it dies, and a reader can ask
// whether any are held without taking one.
#include "shared/WriterLiveness.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace telvane {
namespace {

// Another writer removes the name only between two system calls; a few retries
// outlast it.
constexpr int kAttempts = 20;

void PauseBriefly() {
    const timespec pause{0, 1'000'000};
    nanosleep(&pause, nullptr);
}

// The system's name of the token of `mappingName`: empty when it cannot hold one.
std::string ObjectName(const std::string& mappingName) {
    const std::string name = WriterTokenName(mappingName);
    const bool valid = !name.empty() && name.size() < 200 && name.find('/') == std::string::npos;
    return valid ? "/" + name : std::string();
}

struct flock ByteZero(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    lock.l_pid = 0;  // the open-file-description calls require it
    return lock;
}

bool Lock(int fd, short type) {
    struct flock lock = ByteZero(type);
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool NameLeadsTo(const std::string& objectName, int fd) {
    struct stat held {};
    struct stat named {};
    const int probe = shm_open(objectName.c_str(), O_RDONLY, 0);
    if (probe < 0) {
        return false;
    }
    const bool same = fstat(fd, &held) == 0 && fstat(probe, &named) == 0 && held.st_dev == named.st_dev &&
                      held.st_ino == named.st_ino;
    close(probe);  // the lock belongs to fd's open file description: this keeps it
    return same;
}

// Removes the name when the write lock can be had on `fd`: no writer holds the token.
// Readers never lock it.
void RemoveIfUnheld(const std::string& objectName, int fd) {
    if (Lock(fd, F_WRLCK) && NameLeadsTo(objectName, fd)) {
        shm_unlink(objectName.c_str());
    }
}

}  // namespace

bool LivenessToken::Take(const std::string& mappingName) {
    if (IsHeld()) {
        return true;
    }
    const std::string objectName = ObjectName(mappingName);
    if (objectName.empty()) {
        return false;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = shm_open(objectName.c_str(), O_RDWR | O_CREAT, 0600);
        if (fd < 0) {
            return false;
        }
        // A writer letting go holds the write lock while it removes the name; once it
        // is gone, the name leads to a new object or to none.
        if (Lock(fd, F_RDLCK) && NameLeadsTo(objectName, fd)) {
            handle_ = fd;
            name_ = objectName;
            return true;
        }
        close(fd);
        PauseBriefly();
    }
    return false;
}

void RemoveAbandonedToken(const std::string& mappingName) {
    const std::string objectName = ObjectName(mappingName);
    if (objectName.empty()) {
        return;
    }
    const int fd = shm_open(objectName.c_str(), O_RDWR, 0);
    if (fd >= 0) {
        RemoveIfUnheld(objectName, fd);
        close(fd);
    }
}

void LivenessToken::Release() {
    if (!IsHeld()) {
        return;
    }
    // The last writer can turn its read lock into the write lock.
    RemoveIfUnheld(name_, static_cast<int>(handle_));
    close(static_cast<int>(handle_));
    handle_ = kNoToken;
}

bool LivenessProbe::Open(const std::string& mappingName) {
    if (IsOpen()) {
        return true;
    }
    const std::string objectName = ObjectName(mappingName);
    if (objectName.empty()) {
        return false;
    }
    const int fd = shm_open(objectName.c_str(), O_RDONLY, 0);
    if (fd < 0) {
        return false;
    }
    handle_ = fd;
    return true;
}

WriterState LivenessProbe::State() const {
    if (!IsOpen()) {
        return WriterState::Unknown;
    }
    struct flock lock = ByteZero(F_WRLCK);
    if (fcntl(static_cast<int>(handle_), F_OFD_GETLK, &lock) != 0) {
        return WriterState::Unknown;
    }
    return lock.l_type == F_UNLCK ? WriterState::Gone : WriterState::Alive;
}

void LivenessProbe::Release() {
    if (IsOpen()) {
        close(static_cast<int>(handle_));
        handle_ = kNoToken;
    }
}

}  // namespace telvane
