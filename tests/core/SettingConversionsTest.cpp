/*
 * Checks the conversions from setting text to numbers and booleans and back. LeadingNumber is
 * lenient and takes what it can from the start of a text, while ToInt16 and ToInt32 round the
 * result and throw ConversionError when it does not fit. TextToBoolean is strict and needs the
 * whole text to make sense.
 */
#include "screen/core/SettingConversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace telvane {
namespace {

TEST(SettingConversionsTest, LeadingNumberReadsFromTheStartOfTheText) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        std::string text;
        double expected;
    };
    // Blanks are skipped even between digits, so "2 50" is 250. Reading stops at the first
    // character that does not fit: "1,5" gives 1, "0x10" gives 0, and an exponent without digits,
    // as in "1e+", is dropped. Too large a number becomes infinity rather than an error.
    const Case cases[] = {
        {"500", 500},       {"250ms", 250},   {" 12 ", 12},     {"\t7", 7},        {"2 50", 250},
        {"+5", 5},          {"-5", -5},       {"- 5", -5},      {"--5", 0},        {"1.5", 1.5},
        {".5", 0.5},        {"5.", 5},        {"-.25", -0.25},  {"1,5", 1},        {"1.2.3", 1.2},
        {"1e3", 1000},      {"1E-2", 0.01},   {"2e+2x", 200},   {"1e", 1},         {"1e+", 1},
        {"3em", 3},         {"0x10", 0},      {"abc", 0},       {"", 0},           {"-", 0},
        {".", 0},           {"1e400", kInf},  {"-1e400", -kInf}, {"1e-400", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeadingNumber(c.text), c.expected);
    }
}

// A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Rounding comes before the
// range check: -32768.5 becomes -32768 and still fits.
TEST(SettingConversionsTest, WholeNumbersRoundHalvesToEven) {
    struct Case {
        double value;
        std::int16_t expected;
    };
    const Case cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},       {3.5, 4},        {-0.5, 0},     {-2.5, -2},
        {-3.5, -4}, {2.4, 2},   {2.6, 3},       {-2.6, -3},      {32767, 32767}, {32767.4, 32767},
        {-32768, -32768},       {-32768.5, -32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ToInt16(c.value), c.expected);
        EXPECT_EQ(ToInt32(c.value), c.expected);
    }
}

TEST(SettingConversionsTest, WholeNumbersOutsideTheirWidthFail) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 32767.5 fails although 32767.4 passes, because its even neighbour is 32768. NaN compares
    // false with every limit, so a check has to refuse it on purpose.
    for (const double value : {32767.5, 32768.0, 40000.0, -32768.6, -32769.0, inf, -inf, nan}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(ToInt16(value), ConversionError);
    }
    for (const double value : {2147483647.5, 2147483648.0, -2147483649.0, 1e10, inf, nan}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(ToInt32(value), ConversionError);
    }
    EXPECT_EQ(ToInt32(2147483647.0), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int constant.
    EXPECT_EQ(ToInt32(-2147483648.5), -2147483647 - 1);
    EXPECT_EQ(ToInt32(40000.0), 40000);
}

TEST(SettingConversionsTest, BooleansAreTrueFalseOrANumber) {
    struct Case {
        std::string text;
        bool expected;
    };
    const Case cases[] = {
        {"True", true},   {"TRUE", true},   {"tRuE", true},  {" True ", true}, {"-1", true},
        {"1", true},      {"2", true},      {"0.5", true},   {"1e3", true},    {"False", false},
        {"FALSE", false}, {"false", false}, {"0", false},    {"0.0", false},   {"-0", false},
        {" 0 ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToBoolean(c.text), c.expected);
    }
    // Texts that LeadingNumber would accept in part, such as "250ms" or "1 0", are refused here,
    // as is an empty text.
    for (const std::string text : {"yes", "no", "on", "", " ", "T", "Truex", "1x", "250ms", "1 0", "0x1", "-"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(TextToBoolean(text), ConversionError);
    }
}

TEST(SettingConversionsTest, BooleansAreWrittenAsTrueAndFalse) {
    EXPECT_EQ(BooleanText(true), "True");
    EXPECT_EQ(BooleanText(false), "False");
    // What is written must read back as the same value.
    EXPECT_TRUE(TextToBoolean(BooleanText(true)));
    EXPECT_FALSE(TextToBoolean(BooleanText(false)));
}

}  // namespace
}  // namespace telvane
