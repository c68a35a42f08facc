#include "screen/readings/Indicators.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/RecordingSurface.h"

namespace telvane {
namespace {

using testing::RecordingSurface;

TEST(EngineAndPedalsTest, ClampsLightAndTexts) {
    const struct {
        float rpm, maxRpm;
        bool lit;
        const char* rpmText;
        float barRpm;
    } cases[] = {
        {0.5f, 8500, false, "0", 0.5f},
        {1.5f, 8500, true, "2", 1.5f},
        {2.5f, 8500, true, "2", 2.5f},  // half to even
        {-30, 8500, false, "0", 0.001f},
        {9200, 8500, true, "8500", 8500},
        {0, 0, false, "0", 0},  // the floor value is then above the maximum
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rpm);
        Reading r;
        r.EngineRpm = c.rpm;
        r.EngineMaxRpm = c.maxRpm;
        RecordingSurface surface;
        const ClampedEngineAndPedals clamped = ShowEngineAndPedals(surface, r);
        EXPECT_EQ(surface.enabled(Ctl::Command1_7), c.lit);
        EXPECT_EQ(surface.text(Ctl::ProgressBar3), c.rpmText);
        EXPECT_EQ(clamped.EngineRpm, c.barRpm);
    }
}

TEST(EngineAndPedalsTest, PedalPercentagesClampAndRoundHalfAway) {
    const struct {
        float percent;
        const char* text;
        float bar;
    } cases[] = {{-3, "0", 0.001f}, {100.4f, "100", 100}, {45.5f, "46", 45.5f}, {0, "0", 0.001f},
                 {0.00005f, "0", 0.001f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        Reading r;
        r.ThrottlePercent = c.percent;
        r.BrakePercent = c.percent;
        RecordingSurface surface;
        const ClampedEngineAndPedals clamped = ShowEngineAndPedals(surface, r);
        EXPECT_EQ(surface.text(Ctl::Label35), c.text);
        EXPECT_EQ(surface.text(Ctl::Label36), c.text);
        EXPECT_EQ(clamped.ThrottlePercent, c.bar);
        EXPECT_EQ(clamped.BrakePercent, c.bar);
    }
}

TEST(EngineAndPedalsTest, EngineSpeedBeyondSixteenBitsFails) {
    Reading r;
    r.EngineRpm = 40000;
    r.EngineMaxRpm = 50000;
    RecordingSurface surface;
    EXPECT_THROW(ShowEngineAndPedals(surface, r), std::range_error);
}

TEST(SpeedTest, AverageOfTurningWheelsAndSpeedText) {
    Reading r;
    r.WheelRotation = {100, 100, 0, 0};
    r.SpeedKmh = 180.5;
    RecordingSurface surface;
    EXPECT_EQ(ShowSpeed(surface, r, SpeedSource::VehicleSpeed), 100);
    EXPECT_EQ(surface.text(Ctl::ProgressBar4), "180");
    r.WheelRotation = {0, 0, 0, 0};
    r.SpeedKmh = -4;
    EXPECT_EQ(ShowSpeed(surface, r, SpeedSource::VehicleSpeed), 0);
    EXPECT_EQ(surface.text(Ctl::ProgressBar4), "0");
    r.SpeedKmh = 33000;
    EXPECT_THROW(ShowSpeed(surface, r, SpeedSource::VehicleSpeed), std::range_error);
}

// A frame carries no vehicle speed (it reads 0): the text is estimated from the wheels,
// while the bar keeps the wheel average. The host simulator's car at 250 km/h turns its
// 0.30 m front wheels at 231.5 rad/s and its 0.33 m rear wheels at 210.4 rad/s.
TEST(SpeedTest, AReadingFromAFrameShowsTheSpeedEstimatedFromTheWheels) {
    const struct {
        std::array<double, 4> rotations;
        double average;
        const char* text;
    } cases[] = {
        {{231.48, 231.48, 210.44, 210.44}, 220.96, "251"},
        {{100, 100, 100, 100}, 100, "113"},          // 100 rad/s on 0.315 m: 113.4 km/h
        {{120.4, 119.6, 121, 0}, 361.0 / 3, "136"},  // a wheel reading 0 is left out
        {{0, 0, 0, 0}, 0, "0"},
    };
    for (const auto& c : cases) {
        Reading r;
        r.WheelRotation = c.rotations;
        RecordingSurface surface;
        EXPECT_DOUBLE_EQ(ShowSpeed(surface, r, SpeedSource::WheelEstimate), c.average);
        EXPECT_EQ(surface.text(Ctl::ProgressBar4), c.text) << c.average;
    }
}

TEST(SlowWheelTest, MarksWheelsMoreThanTenPercentBelowTheAverage) {
    const struct {
        std::array<double, 4> rotations;
        std::array<bool, 4> marks;
    } cases[] = {
        {{100, 100, 100, 85}, {false, false, false, true}},  // average 96.25, threshold 86.625
        {{100, 100, 0, 0}, {false, false, true, true}},      // average 100, threshold 90
        {{0, 0, 0, 0}, {false, false, false, false}},
        {{1, 1, 0, 0}, {false, false, false, false}},  // average 1: no marks
        {{90, 100, 100, 110}, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rotations[0] << "," << c.rotations[1] << ","
                                          << c.rotations[2] << "," << c.rotations[3]);
        Reading r;
        r.WheelRotation = c.rotations;
        RecordingSurface surface;
        const double average = AverageWheelRotation(r);
        ShowMarksAndBars(surface, r, ClampedEngineAndPedals{}, average);
        const Ctl marks[] = {Ctl::Shape1, Ctl::Shape2, Ctl::Shape3, Ctl::Shape4};
        for (int w = 0; w < 4; ++w) EXPECT_EQ(surface.visible(marks[w]), c.marks[w]) << w;
        EXPECT_EQ(surface.barValue(Ctl::ProgressBar4), average);
    }
}

TEST(BarsTest, BarsTakeTheClampedValues) {
    Reading r;
    r.EngineRpm = 9200;
    r.EngineMaxRpm = 8500;
    r.ThrottlePercent = 100.4f;
    r.BrakePercent = -3;
    RecordingSurface surface;
    ShowMarksAndBars(surface, r, ClampEngineAndPedals(r), 0);
    EXPECT_EQ(surface.barMaximum(Ctl::ProgressBar3), 8500);
    EXPECT_EQ(surface.barValue(Ctl::ProgressBar3), 8500);  // a full bar
    EXPECT_EQ(surface.barValue(Ctl::ProgressBar1), 100);
    EXPECT_FLOAT_EQ(*surface.barValue(Ctl::ProgressBar2), 0.001f);
}

TEST(DriverAidsTest, ButtonsAndCaptionsByState) {
    LanguageTexts t;
    t.ButtonTc = "TC";
    t.ButtonTcLow = "TC low";
    t.ButtonTcHigh = "TC high";
    t.ButtonAbs = "ABS";
    t.ButtonAbsLow = "ABS low";
    t.ButtonAbsHigh = "ABS high";
    RecordingSurface surface;
    Reading r;
    r.InPits = 1;
    r.PitsState = 3;
    r.TractionControlState = 2;
    r.AbsState = 1;
    ShowDriverAids(surface, r, t);
    EXPECT_EQ(surface.enabled(Ctl::Command1_1), true);
    EXPECT_EQ(surface.enabled(Ctl::Command1_2), true);
    EXPECT_EQ(surface.enabled(Ctl::Command1_4), true);
    EXPECT_EQ(surface.text(Ctl::Command1_4), "TC high");
    EXPECT_EQ(surface.enabled(Ctl::Command1_5), true);
    EXPECT_EQ(surface.text(Ctl::Command1_5), "ABS low");

    r = Reading{};
    r.InPits = 2;
    ShowDriverAids(surface, r, t);
    EXPECT_EQ(surface.enabled(Ctl::Command1_1), false);
    EXPECT_EQ(surface.enabled(Ctl::Command1_2), false);
    EXPECT_EQ(surface.enabled(Ctl::Command1_4), false);
    EXPECT_EQ(surface.text(Ctl::Command1_4), "TC");
    EXPECT_EQ(surface.text(Ctl::Command1_5), "ABS");

    // Unknown states leave their buttons as they were.
    r.TractionControlState = 1;
    ShowDriverAids(surface, r, t);
    surface.clearLog();
    r.TractionControlState = 3;
    r.AbsState = -1;
    ShowDriverAids(surface, r, t);
    EXPECT_EQ(surface.writeCount(Ctl::Command1_4), 0u);
    EXPECT_EQ(surface.writeCount(Ctl::Command1_5), 0u);
    EXPECT_EQ(surface.text(Ctl::Command1_4), "TC low");
}

TEST(IgnitionTest, LitOnlyInRealTime) {
    RecordingSurface surface;
    Reading r;
    for (std::int16_t realtime : {1, 0, 2}) {
        r.InRealtime = realtime;
        ShowIgnition(surface, r);
        EXPECT_EQ(surface.enabled(Ctl::Command1_6), realtime == 1) << realtime;
    }
}

}  // namespace
}  // namespace telvane
