#include "screen/core/TeamNames.h"

#include <cstddef>

#include "screen/core/Cp1252.h"

namespace telvane {

bool IsTeamName(std::string_view name) {
    constexpr std::size_t kMaxNameBytes = 32;
    if (name.empty() || name.size() > kMaxNameBytes || !IsValidUtf8(name)) return false;
    if (name.front() == ' ' || name.back() == ' ') return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '+' || c == '#') return false;
    }
    return true;
}

}  // namespace telvane
