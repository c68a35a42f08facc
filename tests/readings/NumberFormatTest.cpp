#include "screen/readings/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace telvane {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value, rounded;
    } cases[] = {{80.5, 80}, {81.5, 82}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, -0}, {-1.5, -2},
                 {-2.5, -2}, {2.4999999, 2}, {2.5000001, 3}, {-80.6, -81}, {1e300, 1e300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded);
    }
}

TEST(RoundHalfEvenTest, SinglesRoundFromTheirOwnValue) {
    // 353.15 K less 273.15 in double and stored as a single lands just under 80.
    const auto celsius = static_cast<float>(static_cast<double>(353.15f) - 273.15);
    EXPECT_EQ(RoundHalfEven(celsius), 80);
}

TEST(ToInt16Test, AcceptsTheRangeAndFailsOutside) {
    EXPECT_EQ(ToInt16(32767.4), 32767);
    EXPECT_EQ(ToInt16(-32768.5), -32768);  // half to even stays inside
    EXPECT_EQ(ToInt16(32766.5), 32766);
    EXPECT_THROW(ToInt16(32767.5), std::range_error);  // rounds to 32768
    EXPECT_THROW(ToInt16(-32769), std::range_error);
    EXPECT_THROW(ToInt16(40000), std::range_error);
    EXPECT_THROW(ToInt16(std::nan("")), std::range_error);
    EXPECT_THROW(ToInt16(kInf), std::range_error);
}

TEST(IntegerTextTest, PlainDigitsWithoutNegativeZero) {
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(-0.0), "0");
    EXPECT_EQ(IntegerText(-12), "-12");
    EXPECT_EQ(IntegerText(8500), "8500");
    EXPECT_EQ(IntegerText(1e20), "100000000000000000000");
    EXPECT_EQ(IntegerText(kNaN), "NaN");
}

// Whole numbers are written as integers where an integer holds them exactly, as doubles
// beyond: the digits must not change at the border, nor for values that are not whole.
TEST(IntegerTextTest, TheSameDigitsOnEitherSideOfTheIntegerPath) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {9007199254740991.0, "9007199254740991"},   {9007199254740992.0, "9007199254740992"},
        {-9007199254740993.0, "-9007199254740992"}, {9007199254740994.0, "9007199254740994"},
        {-1, "-1"},  {123456789012.0, "123456789012"}, {2.5, "2"}, {3.5, "4"}, {-7.75, "-8"}, {0.4, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntegerText(c.value), c.text) << c.value;
    }
}

struct PatternCase {
    double value;
    Pattern pattern;
    const char* comma;
    const char* point;
};

TEST(FormatPatternTest, DoublesRoundHalvesAwayFromZero) {
    const PatternCase cases[] = {
        {0.5, Pattern::Fraction2, ",50", ".50"},
        {0.4, Pattern::Fraction2, ",40", ".40"},
        {3.2, Pattern::Fraction2, "3,20", "3.20"},
        {0.845350567, Pattern::Fraction2, ",85", ".85"},
        {-0.25, Pattern::Fraction2, "-,25", "-.25"},
        {-3.456, Pattern::Fraction2, "-3,46", "-3.46"},
        {0.125, Pattern::Fraction2, ",13", ".13"},
        {-0.125, Pattern::Fraction2, "-,13", "-.13"},
        {0.001, Pattern::Fraction2, ",00", ".00"},
        {-0.001, Pattern::Fraction2, ",00", ".00"},  // nothing left to be negative
        {0, Pattern::Fraction2, ",00", ".00"},
        {9.995, Pattern::Fraction2, "10,00", "10.00"},
        {1.005, Pattern::Fraction2, "1,01", "1.01"},  // 15 digits read 1.005, not its binary neighbour
        {0.456, Pattern::Fraction3, ",456", ".456"},
        {0.9995, Pattern::Fraction3, "1,000", "1.000"},
        {45.5, Pattern::Whole, "46", "46"},
        {-45.5, Pattern::Whole, "-46", "-46"},
        {0.001, Pattern::Whole, "0", "0"},
        {-0.4, Pattern::Whole, "0", "0"},
        {99.5, Pattern::Whole, "100", "100"},
        {5, Pattern::TwoDigits, "05", "05"},
        {-5, Pattern::TwoDigits, "-05", "-05"},
        {123, Pattern::TwoDigits, "123", "123"},
        {0, Pattern::TwoDigits, "00", "00"},
        {0, Pattern::OneDecimal, "0,0", "0.0"},
        {0.73, Pattern::TwoDecimals, "0,73", "0.73"},
        {0.845350567, Pattern::TwoDecimals, "0,85", "0.85"},
        {-0.25, Pattern::TwoDecimals, "-0,25", "-0.25"},
        {-0.001, Pattern::TwoDecimals, "0,00", "0.00"},
        {3.2, Pattern::TwoDecimals, "3,20", "3.20"},
        {9.995, Pattern::TwoDecimals, "10,00", "10.00"},
        {0.481, Pattern::ThreeDecimals, "0,481", "0.481"},
        {92.4815, Pattern::ThreeDecimals, "92,482", "92.482"},
        {59.9996, Pattern::ThreeDecimals, "60,000", "60.000"},
        {16.000000000000014, Pattern::OneDecimal, "16,0", "16.0"},
        {0.05, Pattern::OneDecimal, "0,1", "0.1"},
        {-0.05, Pattern::OneDecimal, "-0,1", "-0.1"},
        {319.96, Pattern::OneDecimal, "320,0", "320.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " pattern " << static_cast<int>(c.pattern));
        EXPECT_EQ(FormatDouble(c.value, c.pattern, ','), c.comma);
        EXPECT_EQ(FormatDouble(c.value, c.pattern, '.'), c.point);
    }
}

TEST(FormatPatternTest, SinglesRoundAtTheirSevenDigits) {
    // 2.675f is 2.67499995...; read at a single's precision it is 2.675 and goes up.
    EXPECT_EQ(FormatSingle(2.675f, Pattern::Fraction2, '.'), "2.68");
    EXPECT_EQ(FormatDouble(static_cast<double>(2.675f), Pattern::Fraction2, '.'), "2.67");
    // 52.3 - 49.1 in singles is 3.2000008.
    EXPECT_EQ(FormatSingle(52.3f - 49.1f, Pattern::Fraction2, ','), "3,20");
    EXPECT_EQ(FormatSingle(0.4f, Pattern::Fraction2, '.'), ".40");
    EXPECT_EQ(FormatSingle(45.5f, Pattern::Whole, '.'), "46");
    EXPECT_EQ(FormatSingle(100.0f, Pattern::Whole, '.'), "100");
    EXPECT_EQ(FormatSingle(0.001f, Pattern::Whole, '.'), "0");
    EXPECT_EQ(FormatSingle(3.4e38f, Pattern::Whole, '.'), "340000000000000000000000000000000000000");
}

TEST(FormatPatternTest, NonFiniteValuesAreNamed) {
    EXPECT_EQ(FormatSingle(kNaN, Pattern::Whole, '.'), "NaN");
    EXPECT_EQ(FormatSingle(kInf, Pattern::Fraction2, '.'), "Inf");
    EXPECT_EQ(FormatDouble(-kInf, Pattern::TwoDigits, '.'), "-Inf");
}

TEST(NumberTextTest, SinglesKeepSevenSignificantDigits) {
    const struct {
        float value;
        const char* comma;
    } cases[] = {
        {96.5f, "96,5"},
        {83.456f, "83,456"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {100.0f, "100"},
        {8500.0f, "8500"},
        {-3.0f, "-3"},
        {0.1f, "0,1"},
        {-0.25f, "-0,25"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1,234568E+07"},
        {1e7f, "1E+07"},
        {3.4028235e38f, "3,402823E+38"},
        {0.00001f, "0,00001"},
        {0.000001f, "1E-06"},
        {-2.5e-6f, "-2,5E-06"},
        {1e-30f, "1E-30"},
        {352.15f, "352,15"},
        {1.0f / 3.0f, "0,3333333"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SingleText(c.value, ','), c.comma);
        std::string point = c.comma;
        for (char& ch : point) {
            if (ch == ',') ch = '.';
        }
        EXPECT_EQ(SingleText(c.value, '.'), point);
    }
}

TEST(NumberTextTest, DoublesKeepFifteenSignificantDigits) {
    EXPECT_EQ(DoubleText(0.1, '.'), "0.1");
    EXPECT_EQ(DoubleText(1.0 / 3.0, '.'), "0.333333333333333");
    EXPECT_EQ(DoubleText(static_cast<double>(83.456f), ','), "83,4560012817383");
    EXPECT_EQ(DoubleText(123456789012345.0, '.'), "123456789012345");
    EXPECT_EQ(DoubleText(1e15, '.'), "1E+15");
    EXPECT_EQ(DoubleText(-1e-300, '.'), "-1E-300");
    EXPECT_EQ(DoubleText(std::nan(""), '.'), "NaN");
}

TEST(FormatLapTimeTest, MinutesSecondsAndMilliseconds) {
    const struct {
        float seconds;
        const char* comma;
        const char* point;
    } cases[] = {
        {83.456f, "1:23,456", "1:23.456"},
        {59.9996f, "1:00,000", "1:00.000"},
        {125.5f, "2:05,500", "2:05.500"},
        {0.0005f, "0:00,001", "0:00.001"},
        {0.0004f, "0:00,000", "0:00.000"},
        {59.999f, "0:59,999", "0:59.999"},
        {3600.0f, "60:00,000", "60:00.000"},
        {0.0f, "-:--,---", "-:--,---"},
        {-1.0f, "-:--,---", "-:--,---"},
        {kNaN, "-:--,---", "-:--,---"},
        {kInf, "-:--,---", "-:--,---"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(FormatLapTime(c.seconds, ','), c.comma);
        EXPECT_EQ(FormatLapTime(c.seconds, '.'), c.point);
    }
}

}  // namespace
}  // namespace telvane
