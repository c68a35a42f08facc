#include "screen/core/SettingConversions.h"

#include "screen/core/AsciiText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace telvane {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a number from the start of `text` and sets `end` after its last character.
// With `skipBlanks`, blanks anywhere inside are passed over. Nothing when no digit leads.
std::optional<double> ScanNumber(std::string_view text, bool skipBlanks, std::size_t& end) {
    std::size_t i = 0;
    const auto skip = [&] {
        while (skipBlanks && i < text.size() && IsBlank(text[i])) ++i;
    };
    const auto at = [&](auto predicate) { return i < text.size() && predicate(text[i]); };
    std::string number;
    bool anyDigit = false;
    const auto digits = [&] {
        for (skip(); at(IsDigit); skip()) {
            number += text[i++];
            anyDigit = true;
        }
    };

    skip();
    if (at([](char c) { return c == '+' || c == '-'; })) {
        if (text[i] == '-') number += '-';
        ++i;
    }
    digits();
    if (at([](char c) { return c == '.'; })) {
        number += text[i++];
        digits();
    }
    if (!anyDigit) return std::nullopt;
    end = i;

    bool negativeExponent = false;
    if (at([](char c) { return c == 'e' || c == 'E'; })) {
        std::string exponent = "e";
        ++i;
        skip();
        if (at([](char c) { return c == '+' || c == '-'; })) exponent += text[i++];
        const std::size_t signEnd = exponent.size();
        for (skip(); at(IsDigit); skip()) exponent += text[i++];
        // An "e" without digits is not part of the number.
        if (exponent.size() > signEnd) {
            number += exponent;
            negativeExponent = exponent[1] == '-';
            end = i;
        }
    }

    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond a double: tiny when the exponent is negative, otherwise huge.
        const double magnitude = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
        value = number.starts_with('-') ? -magnitude : magnitude;
    }
    return value;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    std::size_t end = 0;
    return ScanNumber(text, true, end).value_or(0.0);
}

bool TextToBoolean(std::string_view text) {
    text = TrimBlanks(text);
    if (EqualsIgnoreAsciiCase(text, "True")) return true;
    if (EqualsIgnoreAsciiCase(text, "False")) return false;
    std::size_t end = 0;
    const auto number = ScanNumber(text, false, end);
    if (!number || end != text.size()) throw ConversionError("neither True, False nor a number");
    return *number != 0;
}

std::string_view BooleanText(bool value) { return value ? "True" : "False"; }

}  // namespace telvane
