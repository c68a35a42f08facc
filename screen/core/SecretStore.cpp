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

SecretFault SecretStore::Forget(std::string_view name) const {
    if (!IsSecretName(name)) return SecretFault::BadName;
    std::error_code error;
    if (std::filesystem::remove(FileOf(name), error)) return SecretFault::None;
    return error ? SecretFault::Unwritable : SecretFault::Missing;
}

}  // namespace telvane
