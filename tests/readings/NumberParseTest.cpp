#include "screen/readings/NumberParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string_view>

#include "screen/readings/NumberFormat.h"

namespace telvane {
namespace {

TEST(ParseNumberTextTest, ReadsEitherSeparator) {
    const struct {
        std::string_view text;
        double value;
    } cases[] = {
        {"96,5", 96.5}, {"96.5", 96.5},     {"-0,25", -0.25}, {"+3", 3},        {"0", 0},
        {",5", 0.5},    {"5,", 5},          {" 42 ", 42},     {"1E+07", 1e7},   {"2,5E-06", 2.5e-6},
        {"1e5", 1e5},   {"1E-400", 0},      {"007", 7},       {"-1,234568E+07", -12345680},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ParseNumberText(c.text), c.value);
    }
}

TEST(ParseNumberTextTest, RefusesWhatIsNoNumber) {
    const std::string_view bad[] = {"",    " ",    "-",    ",",       "1,2,3", "1.2,3", "12a",
                                    "1E",  "1E+",  "E5",   "0x10",    "nan",   "inf",   "1 000",
                                    "--1", "1e5.", "\x01", "12345678901234567890123456789012345678901234567890123456789012345"};
    for (const auto text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ParseNumberText(text), std::invalid_argument);
    }
    EXPECT_THROW(ParseNumberText("1E+400"), std::range_error);
}

TEST(ParseNumberTextTest, ReadsBackEveryNumberText) {
    // Values with at most 7 significant digits come back exactly.
    const float exact[] = {96.5f, 83.456f, -0.25f, 1e-30f, 0.000001f, -273.15f, 8500.0f};
    for (const float value : exact) {
        for (const char sep : {',', '.'}) {
            SCOPED_TRACE(::testing::Message() << value << " with " << sep);
            EXPECT_EQ(ParseSingleText(SingleText(value, sep)), value);
        }
    }
    // Others come back as their 7-digit rounding, the frame's precision.
    const float rounded[] = {12345678.0f, 3.4028235e38f, 1.0f / 3.0f};
    for (const float value : rounded) {
        SCOPED_TRACE(value);
        const float back = ParseSingleText(SingleText(value, ','));
        EXPECT_NE(back, value);
        EXPECT_NEAR(back, value, std::fabs(value) * 5e-7);
    }
    const double doubles[] = {0.1, 1.0 / 3.0, 1e300, -1e-300, 123456789012345.0};
    for (const double value : doubles) {
        SCOPED_TRACE(value);
        // 15 digits keep a double to within its last bits.
        EXPECT_NEAR(ParseNumberText(DoubleText(value, ',')), value, std::fabs(value) * 1e-14);
    }
    EXPECT_TRUE(std::isnan(ParseNumberText("NaN")));
    EXPECT_EQ(ParseNumberText("-Inf"), -INFINITY);
}

TEST(ParseSingleTextTest, FailsBeyondASingle) {
    EXPECT_EQ(ParseSingleText("3,402823E+38"), 3.402823e38f);
    EXPECT_THROW(ParseSingleText("1E+39"), std::range_error);
    EXPECT_THROW(ParseSingleText("-1E+39"), std::range_error);
}

TEST(ParseInt16TextTest, RoundsHalfToEvenWithinSixteenBits) {
    EXPECT_EQ(ParseInt16Text("3"), 3);
    EXPECT_EQ(ParseInt16Text("-12"), -12);
    EXPECT_EQ(ParseInt16Text("2,5"), 2);
    EXPECT_EQ(ParseInt16Text("3.5"), 4);
    EXPECT_EQ(ParseInt16Text("32767"), 32767);
    EXPECT_THROW(ParseInt16Text("32768"), std::range_error);
    EXPECT_THROW(ParseInt16Text("-40000"), std::range_error);
    EXPECT_THROW(ParseInt16Text(""), std::invalid_argument);
    EXPECT_THROW(ParseInt16Text("NaN"), std::range_error);
}

}  // namespace
}  // namespace telvane
