// Secrets that the settings file must not hold in the clear, such as the team broker's
// password.
//
// Linux: the desktop's keyring (DesktopKeyring.h) when the session offers one. Otherwise
// one file each, "<name>.secret", in $XDG_CONFIG_HOME/telvane/ (by default
// ~/.config/telvane/), the folder 0700 and the file 0600, holding the text itself: the
// file's mode is what protects it, as with an SSH key, and a file that anyone else may
// read or that another user owns is refused. A file left from a session without a keyring
// moves into the keyring when it is next read there.
// Windows: one file each in %APPDATA%\telvane\, the text sealed for this user with DPAPI
// (CryptProtectData).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace telvane {

class DesktopKeyring;

enum class SecretFault {
    None,
    Missing,     // no secret of that name
    NotPrivate,  // readable by others, or not the user's own
    Unreadable,  // could not be read or unsealed
    Unwritable,
    BadName,     // names are 1 to 32 of a-z, 0-9 and '-'
};

class SecretStore {
public:
    // Files in `folder` only.
    explicit SecretStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // The user's keyring or folder by the rule above; nothing when the system names neither.
    static std::optional<SecretStore> ForUser();

    const std::filesystem::path& folder() const { return folder_; }
    bool InKeyring() const { return keyring_ != nullptr; }

    std::optional<std::string> Read(std::string_view name, SecretFault* fault = nullptr) const;
    SecretFault Store(std::string_view name, std::string_view secret) const;
    SecretFault Forget(std::string_view name) const;

    // Where a secret's file is, when the store keeps it in a file.
    std::filesystem::path FileOf(std::string_view name) const;

private:
    // The platform's halves of Read and Forget, for a valid name; `why` comes in as
    // SecretFault::None.
    std::optional<std::string> ReadValid(std::string_view name, SecretFault& why) const;
    SecretFault ForgetValid(std::string_view name) const;
    std::optional<std::string> ReadFileOf(std::string_view name, SecretFault& why) const;
    SecretFault RemoveFileOf(std::string_view name) const;
    std::filesystem::path folder_;
    std::shared_ptr<const DesktopKeyring> keyring_;
};

bool IsSecretName(std::string_view name);

}  // namespace telvane
