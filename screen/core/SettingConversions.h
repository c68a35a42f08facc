// The text forms of settings values: numbers read from the start of the text, whole
// numbers rounded halves to even and checked against their width, and booleans.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace telvane {

// A value that cannot become its variable's type. Its text says what was expected.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The number at the start of the text:
//  - blanks (space, tab) are skipped wherever they stand: " 12 " -> 12, "2 50" -> 250;
//  - one leading sign: "+5" -> 5, "-5" -> -5;
//  - "." is the decimal point: "1.5" -> 1.5, ".5" -> 0.5, "1,5" -> 1;
//  - an exponent e/E with optional sign and digits: "1e3" -> 1000; "1e" -> 1;
//  - reading stops at the first character that cannot continue the number:
//    "250ms" -> 250, "0x10" -> 0, "1.2.3" -> 1.2;
//  - a text without a leading number gives 0: "abc" -> 0, "" -> 0, "-" -> 0.
// A number too large for a double gives infinity, which no whole-number conversion accepts.
double LeadingNumber(std::string_view text);

// The nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Throws ConversionError when it does not fit the type.
std::int16_t ToInt16(double value);
std::int32_t ToInt32(double value);

// "True" or "False" in any letter case, or a number as a whole text (blanks around it
// allowed): 0 is false, any other number true ("-1", "1", "0.5"). Anything else, such as
// "yes", "1x" or an empty text, throws ConversionError.
bool TextToBoolean(std::string_view text);

// The written form of a boolean: "True" or "False".
std::string_view BooleanText(bool value);

}  // namespace telvane
