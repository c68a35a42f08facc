#include "screen/web/JsonText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace telvane {
namespace {

std::string Json(std::string_view text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

std::string Number(double value) {
    std::string out;
    AppendJsonNumber(out, value);
    return out;
}

struct StringCase {
    const char* what;
    std::string in;
    std::string out;
};

TEST(JsonText, StringsAreQuotedEscapedAndAlwaysValidUtf8) {
    const StringCase cases[] = {
        {"plain", "Spa", R"("Spa")"},
        {"empty", "", R"("")"},
        {"quote and backslash", R"(A "B" \ C)", R"("A \"B\" \\ C")"},
        {"line breaks of the messages", "one\r\ntwo", R"("one\u000D\u000Atwo")"},
        {"other control characters", std::string("a\0b\x1F\x7F", 5), R"("a\u0000b\u001F\u007F")"},
        {"two-byte character", "Pérez 25\xC2\xBA" "C", "\"Pérez 25\xC2\xBA" "C\""},
        {"three-byte character", "\xE2\x82\xAC", "\"\xE2\x82\xAC\""},
        {"four-byte character", "\xF0\x9D\x84\x9E", "\"\xF0\x9D\x84\x9E\""},
        {"lone continuation byte", "a\x80z", "\"a\xEF\xBF\xBDz\""},
        {"Windows-1252 byte left unconverted", "P\xE9rez", "\"P\xEF\xBF\xBDrez\""},
        {"sequence cut short at the end", "a\xE2\x82", "\"a\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"overlong form", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"overlong three-byte form", "\xE0\x80\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const StringCase& c : cases) {
        EXPECT_EQ(Json(c.in), c.out) << c.what;
    }
}

TEST(JsonText, NumbersHaveAPointAtMostThreeDecimalsAndNoPadding) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},          {1, "1"},       {0.5, "0.5"},     {0.25, "0.25"},
        {1234.5678, "1234.568"}, {0.0004, "0"}, {-0.0004, "0"}, {-2.5, "-2.5"},
        {std::nan(""), "0"},     {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(Number(value), text) << value;
    }
}

TEST(JsonText, AppendsToWhatIsThere) {
    std::string out = "[";
    AppendJsonString(out, "a");
    out += ',';
    AppendJsonNumber(out, 2);
    EXPECT_EQ(out, R"(["a",2)");
}

}  // namespace
}  // namespace telvane
