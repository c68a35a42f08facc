/*
 * Checks the conversion between Windows-1252 bytes and UTF-8 in both directions, with the UTF-8
 * validity check beside it. The first two tests need the way from bytes to UTF-8 and back to be
 * lossless. The next two cover the direction that loses information, where a character without a
 * byte, or a byte that is no UTF-8, turns into a question mark.
 */
#include "screen/core/Cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace telvane {
namespace {

std::string AllBytes() {
    std::string bytes;
    // The counter is an int because an eight-bit one would wrap before reaching 256 and the loop
    // would not end.
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    return bytes;
}

TEST(Cp1252Test, EveryByteSurvivesTheRoundTripThroughUtf8) {
    const std::string bytes = AllBytes();
    const std::string utf8 = Cp1252ToUtf8(bytes);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToCp1252(utf8), bytes);
}

TEST(Cp1252Test, BytesMapToTheirWindowsCharacters) {
    // std::string rather than a C string, so that the one-byte NUL case keeps its length of one
    // instead of reading as empty.
    struct Case {
        std::string byte;
        std::string utf8;
    };
    const Case cases[] = {
        {std::string(1, '\0'), std::string(1, '\0')},
        {"A", "A"},
        {"\x7F", "\x7F"},
        {"\x80", "€"},
        {"\x85", "…"},
        {"\x8A", "Š"},
        {"\x92", "’"},
        {"\x99", "™"},
        {"\x9F", "Ÿ"},
        {"\xA0", "\xC2\xA0"},
        {"\xE7", "ç"},
        {"\xF1", "ñ"},
        {"\xFF", "ÿ"},
        // the five unassigned bytes become the C1 controls of the same code
        {"\x81", "\xC2\x81"},
        {"\x8D", "\xC2\x8D"},
        {"\x8F", "\xC2\x8F"},
        {"\x90", "\xC2\x90"},
        {"\x9D", "\xC2\x9D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.byte));
        EXPECT_EQ(Cp1252ToUtf8(c.byte), c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.byte);
    }
}

TEST(Cp1252Test, CharactersOutsideWindows1252BecomeQuestionMarks) {
    struct Case {
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"Ω", "?"},
        {"a中b", "a?b"},
        {"\xF0\x9F\x98\x80!", "?!"},  // a four-byte character is one '?'
        {"\xC2\x80", "?"},            // U+0080 has no byte: 0x80 is the euro sign
        {"\xC5\x81", "?"},            // Ł
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes);
    }
}

TEST(Cp1252Test, MalformedUtf8BecomesOneQuestionMarkPerStrayByte) {
    struct Case {
        std::string name, utf8, bytes;
    };
    const Case cases[] = {
        {"lone continuation byte", "a\x80z", "a?z"},
        {"sequence cut at the end", "a\xC3", "a?"},
        {"sequence cut by ASCII", "\xE2\x82" "A", "??A"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"invalid lead byte", "\xFFok", "?ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IsValidUtf8(c.utf8));
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes);
    }
}

TEST(Cp1252Test, ValidUtf8IsRecognised) {
    // F4 8F BF BF is U+10FFFF, the last code point; the next one, F4 90 80 80, is among the
    // malformed cases above.
    for (const std::string text : {"", "plain", "Español", "€", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(IsValidUtf8(text));
    }
}

}  // namespace
}  // namespace telvane
