#include "screen/core/IniFileCommit.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace telvane {
namespace {

namespace fs = std::filesystem;

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself survive a crash; a folder that cannot be synced changes nothing.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A fresh temporary file beside the target, named so that it cannot clash with another writer.
int CreateTemporary(const fs::path& target, mode_t mode, fs::path& temp) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target;
        temp.replace_filename("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) +
                              "-" + std::to_string(counter++));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool CommitFileAtomically(const fs::path& target, std::string_view bytes) noexcept {
    try {
        // Replace the file a symbolic link points to, not the link.
        std::error_code ec;
        const fs::path real = fs::is_symlink(target, ec) ? fs::canonical(target) : target;
        const fs::path folder = real.has_parent_path() ? real.parent_path() : fs::path(".");

        struct stat old {};
        const bool existed = ::stat(real.c_str(), &old) == 0;
        // A new file gets the usual 0666 less the umask; an existing one its own permissions.
        fs::path temp;
        const int fd = CreateTemporary(real, existed ? 0600 : 0666, temp);
        if (fd < 0) return false;
        bool ok = WriteAll(fd, bytes) && (!existed || ::fchmod(fd, old.st_mode & 07777) == 0) &&
                  ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        ok = ok && ::rename(temp.c_str(), real.c_str()) == 0;
        if (!ok) {
            ::unlink(temp.c_str());
            return false;
        }
        SyncFolder(folder);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace telvane
