#include "screen/core/WholeNumbers.h"

#include <cmath>
#include <limits>

namespace telvane {
namespace {

template <class Int>
Int ToWholeNumber(double value, const char* expected) {
    const double rounded = RoundHalfEven(value);
    // Written so that NaN fails too.
    if (!(rounded >= std::numeric_limits<Int>::min() && rounded <= std::numeric_limits<Int>::max())) {
        throw ConversionError(expected);
    }
    return static_cast<Int>(rounded);
}

}  // namespace

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction < 0.5) return floor;
    if (fraction > 0.5) return floor + 1;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

std::int16_t ToInt16(double value) {
    return ToWholeNumber<std::int16_t>(value, "not a whole number from -32768 to 32767");
}

std::int32_t ToInt32(double value) {
    return ToWholeNumber<std::int32_t>(value, "not a whole number from -2147483648 to 2147483647");
}

}  // namespace telvane
