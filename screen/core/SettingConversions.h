// The text forms of settings values: numbers read from the start of the text, whole
// numbers rounded halves to even and checked against their width (WholeNumbers.h), and
// booleans.
#pragma once

#include <string_view>

#include "screen/core/WholeNumbers.h"

namespace telvane {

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

// "True" or "False" in any letter case, or a number as a whole text (blanks around it
// allowed): 0 is false, any other number true ("-1", "1", "0.5"). Anything else, such as
// "yes", "1x" or an empty text, throws ConversionError.
bool TextToBoolean(std::string_view text);

// The written form of a boolean: "True" or "False".
std::string_view BooleanText(bool value);

}  // namespace telvane
