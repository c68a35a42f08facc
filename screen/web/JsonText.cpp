/*
 * Builds JSON by appending to a string the caller owns, so a message grows in one buffer. Text is
 * walked once: ASCII bytes are copied or escaped singly, while a byte from 0x80 up goes through a
 * UTF-8 check that tells how many bytes to copy whole. Numbers are formatted and trimmed in a
 * local buffer first.
 */
#include "screen/web/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace telvane {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it is none:
// no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t ValidSequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The lead narrows the second byte: below A0 after E0, or below 90 after F0, the form is
        // overlong; above 9F after ED it is a surrogate; above 8F after F4 it passes U+10FFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '"';
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c < 0x20 || c == 0x7F) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        if (const std::size_t length = ValidSequenceLength(utf8.substr(i))) {
            out.append(utf8, i, length);
            i += length;
        } else {
            out += kReplacement;
            // Only one byte is skipped and the next is judged afresh, so ED A0 80 gives three
            // replacements.
            ++i;
        }
    }
    out += '"';
}

void AppendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) value = 0;
    char digits[64];
    // Three fixed decimals guarantee a point, which stops the zero trimming below: 100 goes from
    // "100.000" to "100." to "100".
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 3);
    // A finite value too long for the buffer, such as 1e100, ends here.
    if (error != std::errc()) {
        out += '0';
        return;
    }
    std::string_view text(digits, static_cast<std::size_t>(end - digits));
    // "0.500" -> "0.5", "2.000" -> "2": the page needs no padding.
    while (text.back() == '0') text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
    // For example, -0.0004 is formatted as "-0.000" and trimmed to "-0".
    if (text == "-0") text = "0";
    out += text;
}

}  // namespace telvane
