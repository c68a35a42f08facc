#include "shared/ShmObjectPosix.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace telvane {

std::string ShmObjectName(const std::string& name) {
    const bool valid = !name.empty() && name.size() < 200 && name.find('/') == std::string::npos;
    return valid ? "/" + name : std::string();
}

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
    const bool same = fstat(probe, &named) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    close(probe);
    return same;
}

void UnlinkIfStill(const std::string& objectName, int fd) {
    if (NameLeadsTo(objectName, fd)) {
        shm_unlink(objectName.c_str());
    }
}

void PauseBriefly() {
    const timespec pause{0, 1'000'000};
    nanosleep(&pause, nullptr);
}

}  // namespace telvane
