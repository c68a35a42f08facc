// POSIX shared memory made to behave like a Windows named mapping, which ends with its
// last handle. Every native holder keeps a shared flock on its descriptor for as long as
// it holds the mapping. An opener that can take the lock exclusively therefore knows
// that no native process holds the object: it was just created, left behind by
// processes that have all ended, or held by a writer under Wine, which cannot flock and
// holds it through its token (WriterLiveness.h, 5). Only such an exclusive holder
// removes the name, and only under the token's write lock; every opener checks, after
// taking its shared lock, that the name still leads to its object, so an object whose
// name was removed meanwhile is never used.
#include "shared/NamedMapping.h"

#include "shared/ShmObjectPosix.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace telvane {
namespace {

constexpr off_t kRecordSize = sizeof(SharedTelemetryRecord);
// Another opener holds the lock exclusively only for a few system calls; a bounded
// number of short retries outlasts it without ever waiting on a stuck process.
constexpr int kAttempts = 50;

bool LargeEnough(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && info.st_size >= kRecordSize;
}

enum class Role { Writer, Reader };

// Removes the name of the object on `fd`, for a caller with its exclusive flock (no
// native process holds it), when it may (WriterLiveness.h, 5): a writer that holds the
// token alone, or else whoever finds nobody holding the token. Says who held it.
TokenHolders RemoveIfNoWriter(const std::string& mappingName, int fd, LivenessToken* own) {
    if (own != nullptr && own->IsHeld()) {
        if (!own->HoldAlone()) {
            return TokenHolders::NativeWriters;
        }
        UnlinkIfStill(ShmObjectName(mappingName), fd);
        return TokenHolders::Nobody;
    }
    const TokenRemoval removal(mappingName);
    if (removal.Holders() == TokenHolders::Nobody) {
        UnlinkIfStill(ShmObjectName(mappingName), fd);
    }
    return removal.Holders();
}

// Opens the object of `mappingName` and takes a holder's lock on it. An abandoned object
// is reset to zeros for a writer and removed for a reader. Returns the descriptor, or -1.
int OpenAndHold(const std::string& mappingName, Role role) {
    const std::string objectName = ShmObjectName(mappingName);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = role == Role::Writer ? shm_open(objectName.c_str(), O_RDWR | O_CREAT, 0600)
                                            : shm_open(objectName.c_str(), O_RDONLY, 0);
        if (fd < 0) {
            return -1;
        }
        // A reader takes no exclusive lock on the mapping of native writers that hold
        // their token (WriterLiveness.h, 5): it would keep a starting writer from its
        // own. One not yet a record long is still being made.
        const bool nativeWriters = role == Role::Reader && NativeWritersHoldToken(mappingName);
        if (nativeWriters && !LargeEnough(fd)) {
            close(fd);
            return -1;
        }
        if (!nativeWriters && flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Held by a writer under Wine, it is held like any other; else it is gone,
            // or a native writer is about to make it: absent for now.
            if (role == Role::Reader && RemoveIfNoWriter(mappingName, fd, nullptr) != TokenHolders::WineWriter) {
                close(fd);
                return -1;
            }
            if (role == Role::Writer && (ftruncate(fd, 0) != 0 || ftruncate(fd, kRecordSize) != 0)) {
                // New, or abandoned (the writer holds its token, so no writer under Wine
                // holds this): it starts all zero like a fresh mapping.
                close(fd);
                return -1;
            }
        }
        if (flock(fd, LOCK_SH | LOCK_NB) == 0 && NameLeadsTo(objectName, fd)) {
            if (LargeEnough(fd)) {
                return fd;
            }
            close(fd);  // an object of some other size: never map past its end
            return -1;
        }
        close(fd);
        PauseBriefly();
    }
    return -1;
}

// Opens and holds `name` unless `handle` already holds a mapping; keeps the name for
// letting go later.
bool Join(const std::string& name, Role role, MappingHandle& handle, std::string& heldName) {
    if (handle != kNoMapping) {
        return true;
    }
    if (ShmObjectName(name).empty()) {
        return false;
    }
    const int fd = OpenAndHold(name, role);
    if (fd < 0) {
        return false;
    }
    handle = fd;
    heldName = name;
    return true;
}

// Unmaps, then lets go of the lock; the last holder removes the name as well, when it
// may: `own` is a writer's token, null for a reader.
void LetGo(MappingHandle& handle, const void* view, const std::string& name, LivenessToken* own) {
    if (view != nullptr) {
        munmap(const_cast<void*>(view), kRecordSize);
    }
    if (handle == kNoMapping) {
        return;
    }
    const int fd = static_cast<int>(handle);
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        RemoveIfNoWriter(name, fd, own);
    }
    close(fd);
    handle = kNoMapping;
}

void* MapView(MappingHandle handle, int protection) {
    if (handle == kNoMapping) {
        return nullptr;
    }
    void* view = mmap(nullptr, kRecordSize, protection, MAP_SHARED, static_cast<int>(handle), 0);
    return view == MAP_FAILED ? nullptr : view;
}

}  // namespace

bool MappingWriter::CreateMapping(const std::string& name) { return Join(name, Role::Writer, handle_, name_); }

bool MappingWriter::Map() {
    if (view_ == nullptr) {
        view_ = static_cast<SharedTelemetryRecord*>(MapView(handle_, PROT_READ | PROT_WRITE));
    }
    return view_ != nullptr;
}

void MappingWriter::ReleaseMapping() {
    LetGo(handle_, view_, name_, &token_);
    view_ = nullptr;
}

bool MappingReader::OpenMapping(const std::string& name) { return Join(name, Role::Reader, handle_, name_); }

bool MappingReader::Map() {
    if (view_ == nullptr) {
        view_ = static_cast<const SharedTelemetryRecord*>(MapView(handle_, PROT_READ));
    }
    return view_ != nullptr;
}

void MappingReader::ReleaseMapping() {
    LetGo(handle_, view_, name_, nullptr);
    view_ = nullptr;
}

}  // namespace telvane
