// What a dialog's box holds once typed: its text without the blanks around it, and a whole
// number read from it the one way every dialog takes one.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace telvane {

// Without the blanks and tabs at either end.
std::string_view WithoutBlanks(std::string_view typed);

// Digits only, blanks around them allowed (no sign, separator or exponent), within
// [least, most]; nothing otherwise. Nine digits at most keeps it within 32 bits.
std::optional<std::int32_t> TypedWhole(std::string_view typed, std::int32_t least, std::int32_t most);

}  // namespace telvane
