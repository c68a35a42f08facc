#include "screen/core/SecretStore.h"

#include <system_error>

namespace telvane {

bool IsSecretName(std::string_view name) {
    if (name.empty() || name.size() > 32) return false;
    for (const char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    }
    return true;
}

std::filesystem::path SecretStore::FileOf(std::string_view name) const {
    return folder_ / (std::string(name) + ".secret");
}

std::optional<std::string> SecretStore::Read(std::string_view name, SecretFault* fault) const {
    SecretFault ignored;
    SecretFault& why = fault != nullptr ? *fault : ignored;
    why = SecretFault::None;
    if (!IsSecretName(name)) {
        why = SecretFault::BadName;
        return std::nullopt;
    }
    return ReadValid(name, why);
}

SecretFault SecretStore::Forget(std::string_view name) const {
    if (!IsSecretName(name)) return SecretFault::BadName;
    return ForgetValid(name);
}

SecretFault SecretStore::RemoveFileOf(std::string_view name) const {
    std::error_code error;
    if (std::filesystem::remove(FileOf(name), error)) return SecretFault::None;
    return error ? SecretFault::Unwritable : SecretFault::Missing;
}

}  // namespace telvane
