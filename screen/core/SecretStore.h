// Secrets that the settings file must not hold in the clear, such as the team broker's
// password: one file each, "<name>.secret", in the user's own folder.
//
// Linux: $XDG_CONFIG_HOME/telvane/ (by default ~/.config/telvane/), the folder 0700 and
// the file 0600, holding the text itself: the file's mode is what protects it, as with
// an SSH key, and a file that anyone else may read or that another user owns is refused.
// Windows: %APPDATA%\telvane\, the text sealed for this user with DPAPI (CryptProtectData).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace telvane {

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
    explicit SecretStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // The user's folder by the rule above; nothing when the system names none.
    static std::optional<SecretStore> ForUser();

    const std::filesystem::path& folder() const { return folder_; }

    std::optional<std::string> Read(std::string_view name, SecretFault* fault = nullptr) const;
    SecretFault Store(std::string_view name, std::string_view secret) const;
    SecretFault Forget(std::string_view name) const;

private:
    std::filesystem::path FileOf(std::string_view name) const;
    // The platform's half of Read, for a valid name; `why` comes in as SecretFault::None.
    std::optional<std::string> ReadFileOf(std::string_view name, SecretFault& why) const;
    std::filesystem::path folder_;
};

bool IsSecretName(std::string_view name);

}  // namespace telvane
