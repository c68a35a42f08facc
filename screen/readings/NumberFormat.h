// How the display program writes numbers: integer rounding, the display patterns of
// the readouts, the regional number texts of the frame and the debug window, and lap
// times. The decimal separator is always a parameter so both separators can be tested.
#pragma once

#include <cstdint>
#include <string>

#include "screen/core/WholeNumbers.h"  // RoundHalfEven, ToInt16

namespace telvane {

// A whole number as plain decimal digits with a leading "-" when negative; used for
// values already rounded. Never writes "-0".
std::string IntegerText(double wholeValue);

// Display patterns; all round halves away from zero.
enum class Pattern {
    Whole,       // "0"
    TwoDigits,   // "00": at least two integer digits
    OneDecimal,  // "0.0"
    TwoDecimals, // "0.00": the fuel used on a lap, which is mostly under 1 gallon
    ThreeDecimals, // "0.000": a lap time to the millisecond, as FormatLapTime shows it
    Fraction2,   // ".00": integer digits only when the integer part is not zero
    Fraction3,   // ".000": as ".00" with three decimals
};

// A single is rounded at its own 7 significant digits and a double at 15 before the
// pattern's rounding, so 2.675f reads as 2.675 and not as its binary neighbour.
// Non-finite values are written as "NaN", "Inf" or "-Inf".
std::string FormatSingle(float value, Pattern pattern, char decimalSeparator);
std::string FormatDouble(double value, Pattern pattern, char decimalSeparator);

// Number texts: 7 (single) or 15 (double) significant digits, trailing zeros and a bare
// separator dropped, no thousands separator. Magnitudes from 1e-5 up to 10^digits are
// written in fixed notation, others as mantissa "E", sign and at least two exponent
// digits (1E+07, 2,5E-06). Non-finite values as above.
std::string SingleText(float value, char decimalSeparator);
std::string DoubleText(double value, char decimalSeparator);

// Lap time in seconds as m:ss followed by the separator and milliseconds; no time yet
// (not greater than 0, or not finite) is "-:--,---" with a comma whatever the separator.
std::string FormatLapTime(float seconds, char decimalSeparator);

}  // namespace telvane
