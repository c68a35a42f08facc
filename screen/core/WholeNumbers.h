// Conversions of numbers to whole numbers of a fixed width, as settings, readings and
// frames need them: nearest integer with halves to the even neighbour, and a failure
// when the result does not fit.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace telvane {

// A value that cannot become its variable's type. Its text says what was expected.
class ConversionError : public std::range_error {
public:
    using std::range_error::range_error;
};

// Nearest integer, an exact half going to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// NaN and infinities pass through.
double RoundHalfEven(double value);

// RoundHalfEven, then a check against the width; throws ConversionError when it does
// not fit, NaN included.
std::int16_t ToInt16(double value);
std::int32_t ToInt32(double value);

}  // namespace telvane
