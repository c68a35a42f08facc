#include "screen/core/SecretStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "screen/core/DesktopKeyring.h"
#include "screen/core/SettingsPath.h"

namespace telvane {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<SecretStore> SecretStore::ForUser() {
    const auto config = UserConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!config) return std::nullopt;
    SecretStore store(*config / kUserSettingsFolderName);
    store.keyring_ = DesktopKeyring::Open();
    return store;
}

std::optional<std::string> SecretStore::ReadValid(std::string_view name, SecretFault& why) const {
    if (!keyring_) return ReadFileOf(name, why);
    std::optional<std::string> secret = keyring_->Lookup(name, why);
    if (secret || why != SecretFault::Missing) return secret;
    why = SecretFault::None;
    secret = ReadFileOf(name, why);
    // Kept in one place: the file goes once the keyring holds its text.
    if (secret && keyring_->Store(name, *secret) == SecretFault::None) RemoveFileOf(name);
    return secret;
}

SecretFault SecretStore::ForgetValid(std::string_view name) const {
    const SecretFault file = RemoveFileOf(name);
    const SecretFault keyring = keyring_ ? keyring_->Clear(name) : SecretFault::Missing;
    if (file == SecretFault::None || keyring == SecretFault::None) return SecretFault::None;
    return file == SecretFault::Missing ? keyring : file;
}

std::optional<std::string> SecretStore::ReadFileOf(std::string_view name, SecretFault& why) const {
    const int fd = ::open(FileOf(name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ENOENT ? SecretFault::Missing : SecretFault::Unreadable;
        return std::nullopt;
    }
    struct stat info {};
    std::string secret;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = SecretFault::Unreadable;
    } else if ((info.st_mode & 077) != 0 || info.st_uid != ::geteuid()) {
        why = SecretFault::NotPrivate;
    } else {
        char buffer[512];
        ssize_t got = 0;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && secret.size() < 4096) secret.append(buffer, static_cast<std::size_t>(got));
        if (got < 0) why = SecretFault::Unreadable;
    }
    ::close(fd);
    if (why != SecretFault::None) return std::nullopt;
    return secret;
}

// A new file made private before the secret goes in, then put in place in one step, so
// no moment shows the secret to others or half of it to the program.
SecretFault SecretStore::Store(std::string_view name, std::string_view secret) const {
    if (!IsSecretName(name)) return SecretFault::BadName;
    if (keyring_) {
        const SecretFault stored = keyring_->Store(name, secret);
        if (stored == SecretFault::None) RemoveFileOf(name);
        return stored;
    }
    ::mkdir(folder_.parent_path().c_str(), 0700);
    ::mkdir(folder_.c_str(), 0700);
    const std::filesystem::path target = FileOf(name);
    const std::filesystem::path temporary = target.string() + ".new";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return SecretFault::Unwritable;
    const bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, secret) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return SecretFault::Unwritable;
    }
    return SecretFault::None;
}

}  // namespace telvane
