#include "screen/readings/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

#include "screen/core/AsciiText.h"
#include "screen/readings/NumberFormat.h"

namespace telvane {
namespace {

// Longer texts are no number any peer writes.
constexpr std::size_t kMaxNumberText = 64;

[[noreturn]] void NotANumber(std::string_view text) {
    throw std::invalid_argument("not a number: \"" + std::string(text.substr(0, kMaxNumberText)) +
                                "\"");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double ParseNumberText(std::string_view text) {
    const std::string_view t = TrimBlanks(text);
    if (t == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (t == "Inf") return std::numeric_limits<double>::infinity();
    if (t == "-Inf") return -std::numeric_limits<double>::infinity();
    if (t.empty() || t.size() > kMaxNumberText) NotANumber(text);

    // Checked here and copied with a point as separator, because from_chars alone would
    // also take "nan", "inf" and hexadecimal forms and refuses a leading "+".
    char buf[kMaxNumberText];
    std::size_t n = 0;
    std::size_t i = 0;
    if (t[i] == '+' || t[i] == '-') {
        if (t[i] == '-') buf[n++] = '-';
        ++i;
    }
    std::size_t mantissaDigits = 0;
    bool negativeExponent = false;
    bool separatorSeen = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (IsDigit(c)) {
            ++mantissaDigits;
            buf[n++] = c;
        } else if ((c == ',' || c == '.') && !separatorSeen) {
            separatorSeen = true;
            buf[n++] = '.';
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) NotANumber(text);
    if (i < t.size()) {
        if (t[i] != 'e' && t[i] != 'E') NotANumber(text);
        buf[n++] = 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
            negativeExponent = t[i] == '-';
            if (negativeExponent) buf[n++] = '-';
            ++i;
        }
        if (i == t.size()) NotANumber(text);
        for (; i < t.size(); ++i) {
            if (!IsDigit(t[i])) NotANumber(text);
            buf[n++] = t[i];
        }
    }
    double value = 0;
    const auto result = std::from_chars(buf, buf + n, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Also reported for underflow. A mantissa of at most 64 characters cannot leave
        // the range by itself, so the exponent's sign tells which one it was.
        if (!negativeExponent) throw std::range_error("number outside the range of a double");
        return buf[0] == '-' ? -0.0 : 0.0;
    } else if (result.ec != std::errc{} || result.ptr != buf + n) {
        NotANumber(text);
    }
    return value;
}

float ParseSingleText(std::string_view text) {
    const double value = ParseNumberText(text);
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        throw std::range_error("number outside the range of a single");
    }
    return static_cast<float>(value);
}

std::int16_t ParseInt16Text(std::string_view text) { return ToInt16(ParseNumberText(text)); }

}  // namespace telvane
