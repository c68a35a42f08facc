#include "screen/core/TypedNumber.h"

namespace telvane {

std::string_view WithoutBlanks(std::string_view typed) {
    const auto first = typed.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
}

std::optional<std::int32_t> TypedWhole(std::string_view typed, std::int32_t least, std::int32_t most) {
    const std::string_view text = WithoutBlanks(typed);
    if (text.empty() || text.size() > 9) return std::nullopt;
    std::int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < least || value > most) return std::nullopt;
    return value;
}

}  // namespace telvane
