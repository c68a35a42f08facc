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
struct LibsecretCalls;

class DesktopKeyring {
public:
    // The session's keyring; nothing when the session has no bus (a terminal, a service),
    // no Secret Service answers on it, or libsecret is not installed. libsecret is loaded
    // here, on the first call, not with the program: a panel that keeps no secret goes
    // without it and the libraries it brings.
    static std::shared_ptr<DesktopKeyring> Open();
    explicit DesktopKeyring(const LibsecretCalls& calls) : calls_(calls) {}

    // `why` comes in as SecretFault::None and says Missing or Unreadable on nothing.
    std::optional<std::string> Lookup(std::string_view name, SecretFault& why) const;
    SecretFault Store(std::string_view name, std::string_view secret) const;
    SecretFault Clear(std::string_view name) const;

private:
    const LibsecretCalls& calls_;
};

}  // namespace telvane
