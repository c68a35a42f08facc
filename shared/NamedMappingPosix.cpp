// POSIX shared memory made to behave like a Windows named mapping, which ends with its
// last handle. Every holder keeps a shared flock on its descriptor for as long as it
// holds the mapping. An opener that can take the lock exclusively therefore knows that
// nobody holds the object: it was just created, or left behind by processes that have
// all ended. Only such an exclusive holder removes the name, and every opener checks,
// after taking its shared lock, that the name still leads to its object; so an object
// whose name was removed meanwhile is never used.
#include "shared/NamedMapping.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace telvane {
namespace {

constexpr off_t kRecordSize = sizeof(SharedTelemetryRecord);
// Another opener holds the lock exclusively only for a few system calls; a bounded
// number of short retries outlasts it without ever waiting on a stuck process.
constexpr int kAttempts = 50;

bool ValidName(const std::string& name) {
    return !name.empty() && name.size() < 200 && name.find('/') == std::string::npos;
}

std::string ObjectName(const std::string& name) { return "/" + name; }

void PauseBriefly() {
    const timespec pause{0, 1'000'000};
    nanosleep(&pause, nullptr);
}

bool SameObject(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True while `objectName` still names the object open on `fd`.
bool NameLeadsTo(const std::string& objectName, int fd) {
    struct stat held {};
    if (fstat(fd, &held) != 0) {
        return false;
    }
    const int probe = shm_open(objectName.c_str(), O_RDONLY, 0);
    if (probe < 0) {
        return false;
    }
    struct stat named {};
    const bool same = fstat(probe, &named) == 0 && SameObject(held, named);
    close(probe);  // flock belongs to the open description, so this keeps our lock
    return same;
}

bool LargeEnough(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && info.st_size >= kRecordSize;
}

enum class Role { Writer, Reader };

// Opens the object and takes a holder's lock on it. An abandoned object is reset to
// zeros for a writer and removed for a reader. Returns the descriptor, or -1.
int OpenAndHold(const std::string& objectName, Role role) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = role == Role::Writer ? shm_open(objectName.c_str(), O_RDWR | O_CREAT, 0600)
                                            : shm_open(objectName.c_str(), O_RDONLY, 0);
        if (fd < 0) {
            return -1;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (role == Role::Reader) {
                if (NameLeadsTo(objectName, fd)) {
                    shm_unlink(objectName.c_str());
                    RemoveAbandonedToken(objectName.substr(1));
                }
                close(fd);
                return -1;
            }
            // New, or abandoned: it starts all zero like a fresh mapping.
            if (ftruncate(fd, 0) != 0 || ftruncate(fd, kRecordSize) != 0) {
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
    if (!ValidName(name)) {
        return false;
    }
    const int fd = OpenAndHold(ObjectName(name), role);
    if (fd < 0) {
        return false;
    }
    handle = fd;
    heldName = name;
    return true;
}

// Unmaps, then lets go of the lock; the last holder removes the name as well.
void LetGo(MappingHandle& handle, const void* view, const std::string& name) {
    if (view != nullptr) {
        munmap(const_cast<void*>(view), kRecordSize);
    }
    if (handle == kNoMapping) {
        return;
    }
    const int fd = static_cast<int>(handle);
    const std::string objectName = ObjectName(name);
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && NameLeadsTo(objectName, fd)) {
        shm_unlink(objectName.c_str());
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
    LetGo(handle_, view_, name_);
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
    LetGo(handle_, view_, name_);
    view_ = nullptr;
}

}  // namespace telvane
