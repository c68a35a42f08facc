#include "screen/readings/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace telvane {
namespace {

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;

// |value| rounded to `significant` digits: value = d0.d1d2... x 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;  // exactly `significant` digits
    int exponent = 0;
};

Decimal Decompose(double value, int significant) {
    // "d.ddddde+XXX" at most: 1 + 1 + 16 + 5 characters.
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                      std::chars_format::scientific, significant - 1);
    const std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
    const auto e = text.find('e');
    Decimal d;
    d.negative = std::signbit(value);
    d.digits.reserve(static_cast<std::size_t>(significant));
    for (char c : text.substr(0, e)) {
        if (c != '.') d.digits.push_back(c);
    }
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0),
                    text.data() + text.size(), d.exponent);
    return d;
}

const char* NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Inf" : "-Inf";
}

// A decimal rounded to a fixed number of decimals, halves away from zero.
struct Fixed {
    std::string whole;     // no leading zeros; empty when the integer part is zero
    std::string fraction;  // exactly the requested number of digits
    bool IsZero() const {
        return whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
    }
};

Fixed RoundToDecimals(const Decimal& d, std::size_t decimals) {
    Fixed f;
    const auto count = static_cast<int>(d.digits.size());
    if (d.exponent >= 0) {
        const int wholeCount = d.exponent + 1;
        if (wholeCount >= count) {
            f.whole = d.digits;
            f.whole.append(static_cast<std::size_t>(wholeCount - count), '0');
        } else {
            f.whole = d.digits.substr(0, static_cast<std::size_t>(wholeCount));
            f.fraction = d.digits.substr(static_cast<std::size_t>(wholeCount));
        }
    } else {
        f.fraction.assign(static_cast<std::size_t>(-d.exponent - 1), '0');
        f.fraction += d.digits;
    }
    // The first dropped digit alone decides: 5 and above is at least half, and an
    // exact half goes away from zero.
    const bool up = f.fraction.size() > decimals && f.fraction[decimals] >= '5';
    f.fraction.resize(decimals, '0');
    if (up) {
        std::string all = f.whole + f.fraction;
        auto i = all.size();
        while (i > 0 && all[i - 1] == '9') all[--i] = '0';
        if (i == 0) {
            all.insert(all.begin(), '1');
        } else {
            ++all[i - 1];
        }
        f.whole = all.substr(0, all.size() - decimals);
        f.fraction = all.substr(all.size() - decimals);
    }
    const auto firstNonZero = f.whole.find_first_not_of('0');
    f.whole.erase(0, firstNonZero == std::string::npos ? f.whole.size() : firstNonZero);
    return f;
}

std::size_t DecimalsOf(Pattern pattern) {
    switch (pattern) {
        case Pattern::Whole:
        case Pattern::TwoDigits: return 0;
        case Pattern::OneDecimal: return 1;
        case Pattern::TwoDecimals:
        case Pattern::Fraction2: return 2;
        case Pattern::ThreeDecimals:
        case Pattern::Fraction3: return 3;
    }
    return 0;
}

std::string FormatPattern(double value, int significant, Pattern pattern, char separator) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    const Decimal d = Decompose(value, significant);
    const Fixed f = RoundToDecimals(d, DecimalsOf(pattern));
    std::string out;
    if (d.negative && !f.IsZero()) out.push_back('-');
    switch (pattern) {
        case Pattern::Whole:
            out += f.whole.empty() ? "0" : f.whole;
            break;
        case Pattern::TwoDigits:
            out.append(f.whole.size() < 2 ? 2 - f.whole.size() : 0, '0');
            out += f.whole;
            break;
        case Pattern::OneDecimal:
        case Pattern::TwoDecimals:
        case Pattern::ThreeDecimals:
            out += f.whole.empty() ? "0" : f.whole;
            out.push_back(separator);
            out += f.fraction;
            break;
        case Pattern::Fraction2:
        case Pattern::Fraction3:
            out += f.whole;
            out.push_back(separator);
            out += f.fraction;
            break;
    }
    return out;
}

std::string NumberText(double value, int significant, char separator) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    if (value == 0) return "0";
    Decimal d = Decompose(value, significant);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    const auto count = static_cast<int>(d.digits.size());
    std::string out;
    if (d.negative) out.push_back('-');
    if (d.exponent >= -5 && d.exponent < significant) {
        if (d.exponent < 0) {
            out += '0';
            out.push_back(separator);
            out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
            out += d.digits;
        } else {
            const int wholeCount = d.exponent + 1;
            out.append(d.digits, 0, static_cast<std::size_t>(std::min(wholeCount, count)));
            if (wholeCount >= count) {
                out.append(static_cast<std::size_t>(wholeCount - count), '0');
            } else {
                out.push_back(separator);
                out.append(d.digits, static_cast<std::size_t>(wholeCount));
            }
        }
        return out;
    }
    out += d.digits[0];
    if (count > 1) {
        out.push_back(separator);
        out.append(d.digits, 1);
    }
    out += d.exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(d.exponent);
    if (magnitude < 10) out.push_back('0');
    out += std::to_string(magnitude);
    return out;
}

}  // namespace

std::string IntegerText(double wholeValue) {
    if (!std::isfinite(wholeValue)) return NonFiniteText(wholeValue);
    // A whole number that a 64-bit integer holds exactly (every reading the panel shows)
    // is written as that integer: the same digits for a fraction of a double's cost,
    // several of these a tick.
    constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
    if (std::fabs(wholeValue) < kExactIntegers && std::trunc(wholeValue) == wholeValue) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(wholeValue));
        return std::string(digits, result.ptr);  // -0.0 becomes 0, written "0"
    }
    // Enough for the largest double written in full.
    char buf[330];
    const auto result = std::to_chars(buf, buf + sizeof buf, wholeValue + 0.0,
                                      std::chars_format::fixed, 0);
    std::string out(buf, result.ptr);
    if (out == "-0") out = "0";
    return out;
}

std::string FormatSingle(float value, Pattern pattern, char decimalSeparator) {
    return FormatPattern(value, kSingleDigits, pattern, decimalSeparator);
}

std::string FormatDouble(double value, Pattern pattern, char decimalSeparator) {
    return FormatPattern(value, kDoubleDigits, pattern, decimalSeparator);
}

std::string SingleText(float value, char decimalSeparator) {
    return NumberText(value, kSingleDigits, decimalSeparator);
}

std::string DoubleText(double value, char decimalSeparator) {
    return NumberText(value, kDoubleDigits, decimalSeparator);
}

std::string FormatLapTime(float seconds, char decimalSeparator) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return "-:--,---";
    const Fixed t = RoundToDecimals(Decompose(seconds, kSingleDigits), 3);
    double whole = 0;
    if (!t.whole.empty()) std::from_chars(t.whole.data(), t.whole.data() + t.whole.size(), whole);
    const double minutes = std::floor(whole / 60);
    std::string out = IntegerText(minutes);
    out.push_back(':');
    const std::string secondsText = IntegerText(whole - 60 * minutes);
    if (secondsText.size() < 2) out.push_back('0');
    out += secondsText;
    out.push_back(decimalSeparator);
    out += t.fraction;
    return out;
}

}  // namespace telvane
