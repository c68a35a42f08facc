// Reads the number texts of a received frame back into numbers.
#pragma once

#include <cstdint>
#include <string_view>

namespace telvane {

// A decimal number with either "," or "." as separator, since the frame does not say
// which one its sender used and it has no thousands separator: optional blanks around,
// optional sign, digits with at most one separator, optional exponent ("E+07").
// "NaN", "Inf" and "-Inf" as written by the number texts are read back too.
// Anything else fails with std::invalid_argument; a magnitude beyond a double fails
// with std::range_error.
double ParseNumberText(std::string_view text);

// As above, then narrowed to a single; a magnitude beyond a single fails with
// std::range_error.
float ParseSingleText(std::string_view text);

// The text-to-16-bit-integer conversion: the number rounded half to even, failing with
// std::range_error outside -32768..32767.
std::int16_t ParseInt16Text(std::string_view text);

}  // namespace telvane
