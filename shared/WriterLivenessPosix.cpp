// The liveness token as a POSIX shared memory object with locks on its byte 0: the
// system drops a process's locks when it dies, and a reader can ask whether any are
// held without taking one. Native code takes open-file-description locks only; a
// classic lock is a writer under Wine's (WriterLiveness.h).
#include "shared/WriterLiveness.h"

#include "shared/ShmObjectPosix.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace telvane {
namespace {

// Another opener removes the name only between two system calls; a few retries
// outlast it.
constexpr int kAttempts = 20;

// The system's name of the token of `mappingName`: empty when it cannot hold one.
std::string ObjectName(const std::string& mappingName) { return ShmObjectName(WriterTokenName(mappingName)); }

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

// Whether a writer under Wine holds byte 0: a write lock that belongs to a process
// rather than to an open file description.
bool HeldUnderWine(int fd) {
    struct flock lock = ByteZero(F_RDLCK);  // asks for write locks only
    return fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type == F_WRLCK && lock.l_pid > 0;
}

// The type of the lock someone holds on byte 0 (F_RDLCK or F_WRLCK), F_UNLCK for none, -1
// when the system cannot tell.
int LockHeld(int fd) {
    struct flock lock = ByteZero(F_WRLCK);  // conflicts with any lock
    return fcntl(fd, F_OFD_GETLK, &lock) == 0 ? lock.l_type : -1;
}

// The token of `mappingName`, opened only to ask about its locks; -1 when there is none.
int OpenToAsk(const std::string& mappingName) {
    const std::string objectName = ObjectName(mappingName);
    return objectName.empty() ? -1 : shm_open(objectName.c_str(), O_RDONLY, 0);
}

// Removes the name when the write lock can be had on `fd`: no writer holds the token.
// Readers never lock it.
void RemoveIfUnheld(const std::string& objectName, int fd) {
    if (Lock(fd, F_WRLCK)) {
        UnlinkIfStill(objectName, fd);
    }
}

}  // namespace

TokenTake LivenessToken::Take(const std::string& mappingName) {
    if (IsHeld()) {
        return TokenTake::Held;
    }
    const std::string objectName = ObjectName(mappingName);
    if (objectName.empty()) {
        return TokenTake::Missing;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = shm_open(objectName.c_str(), O_RDWR | O_CREAT, 0600);
        if (fd < 0) {
            return TokenTake::Missing;
        }
        // An opener removing the name holds the write lock meanwhile; once it is gone,
        // the name leads to a new object or to none. A writer under Wine keeps its lock.
        if (Lock(fd, F_RDLCK) && NameLeadsTo(objectName, fd)) {
            handle_ = fd;
            name_ = objectName;
            return TokenTake::Held;
        }
        const bool refused = HeldUnderWine(fd);
        close(fd);
        if (refused) {
            return TokenTake::Refused;
        }
        PauseBriefly();
    }
    return TokenTake::Missing;
}

bool LivenessToken::HoldAlone() { return IsHeld() && Lock(static_cast<int>(handle_), F_WRLCK); }

void LivenessToken::Release() {
    if (!IsHeld()) {
        return;
    }
    // The last writer can turn its read lock into the write lock.
    RemoveIfUnheld(name_, static_cast<int>(handle_));
    close(static_cast<int>(handle_));
    handle_ = kNoToken;
}

bool NativeWritersHoldToken(const std::string& mappingName) {
    const int fd = OpenToAsk(mappingName);
    if (fd < 0) {
        return false;
    }
    const bool held = LockHeld(fd) == F_RDLCK;  // readers take no lock
    close(fd);
    return held;
}

bool LivenessProbe::Open(const std::string& mappingName) {
    if (IsOpen()) {
        return true;
    }
    const int fd = OpenToAsk(mappingName);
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
    switch (LockHeld(static_cast<int>(handle_))) {
    case -1:
        return WriterState::Unknown;
    case F_UNLCK:
        return WriterState::Gone;
    default:
        return WriterState::Alive;
    }
}

void LivenessProbe::Release() {
    if (IsOpen()) {
        close(static_cast<int>(handle_));
        handle_ = kNoToken;
    }
}

TokenRemoval::TokenRemoval(const std::string& mappingName) : objectName_(ObjectName(mappingName)) {
    if (objectName_.empty()) {
        holders_ = TokenHolders::Nobody;  // no token can exist, so no writer holds one
        return;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Made when missing: a writer under Wine that came now would otherwise take a
        // token of its own while this opener removes its mapping.
        const int fd = shm_open(objectName_.c_str(), O_RDWR | O_CREAT, 0600);
        if (fd < 0) {
            return;  // nothing known: the mapping is removed, the token left alone
        }
        if (!Lock(fd, F_WRLCK)) {
            holders_ = HeldUnderWine(fd) ? TokenHolders::WineWriter : TokenHolders::NativeWriters;
            close(fd);
            return;
        }
        if (NameLeadsTo(objectName_, fd)) {
            fd_ = fd;
            holders_ = TokenHolders::Nobody;
            return;
        }
        // The name moved on to a new token, which a new writer may hold: ask that one.
        close(fd);
    }
}

TokenRemoval::~TokenRemoval() {
    if (fd_ >= 0) {
        UnlinkIfStill(objectName_, fd_);
        close(fd_);
    }
}

}  // namespace telvane
