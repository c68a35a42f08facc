// The desktop's keyring on Linux: the Secret Service (GNOME Keyring, KWallet and others)
// over the session's D-Bus, through libsecret. The secret store keeps its secrets there
// when the session offers one, and in its private files otherwise.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace telvane {

enum class SecretFault;

class DesktopKeyring {
public:
    // The session's keyring; nothing when the session has no bus (a terminal, a service)
    // or no Secret Service answers on it.
    static std::shared_ptr<DesktopKeyring> Open();

    // `why` comes in as SecretFault::None and says Missing or Unreadable on nothing.
    std::optional<std::string> Lookup(std::string_view name, SecretFault& why) const;
    SecretFault Store(std::string_view name, std::string_view secret) const;
    SecretFault Clear(std::string_view name) const;
};

}  // namespace telvane
