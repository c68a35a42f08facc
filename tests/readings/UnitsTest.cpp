#include "screen/readings/Units.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "screen/readings/NumberFormat.h"

namespace telvane {
namespace {

TEST(UnitsTest, OnlyExactlyImperialIsImperial) {
    EXPECT_TRUE(IsImperial("Imperial"));
    EXPECT_FALSE(IsImperial("imperial"));
    EXPECT_FALSE(IsImperial("Metric"));
    EXPECT_FALSE(IsImperial(""));
}

TEST(UnitsTest, ImperialStateFromDefaultThresholds) {
    UnitState state;
    ApplyUnitSystem(state, "Imperial", ThresholdSettings{});
    const ThresholdSettings expected{212, 176, 212, 194, 32, 26, 1112, 572};
    EXPECT_EQ(state.Thresholds, expected);
    EXPECT_EQ(state.TempUnitLabel, "\xC2\xBA" "F");  // masculine ordinal, not the degree sign
    EXPECT_EQ(state.FuelUnitLabel, "G");
    EXPECT_EQ(state.PressureUnitLabel, "PSI");
    EXPECT_EQ(state.SpeedBarMaximum, 220);
}

TEST(UnitsTest, MetricStateCopiesThresholdsAndTreatsOtherNamesAsMetric) {
    ThresholdSettings t;
    t.TyreTempMax = 110;
    t.BrakeTempMin = -5;
    for (const char* name : {"Metric", "imperial", "whatever"}) {
        SCOPED_TRACE(name);
        UnitState state;
        ApplyUnitSystem(state, "Imperial", ThresholdSettings{});
        ApplyUnitSystem(state, name, t);
        const ThresholdSettings expected{110, 80, 100, 90, 220, 180, 600, -5};
        EXPECT_EQ(state.Thresholds, expected);
        EXPECT_EQ(state.TempUnitLabel, "\xC2\xBA" "C");
        EXPECT_EQ(state.FuelUnitLabel, "L");
        EXPECT_EQ(state.PressureUnitLabel, "kPA");
        EXPECT_EQ(state.SpeedBarMaximum, 350);
    }
}

TEST(UnitsTest, ImperialThresholdsRoundHalfToEven) {
    ThresholdSettings t;
    t.TyreTempMax = 5;   // 41 exactly
    t.TyreTempMin = -15;  // 5 exactly
    t.PressureMax = 1000;  // 145.1352... -> 145
    t.EngineTempMax = 18193;  // 32779.4 -> fails, outside 16 bits
    UnitState state;
    EXPECT_THROW(ApplyUnitSystem(state, "Imperial", t), std::range_error);
    // What came before the failing threshold stays set.
    EXPECT_EQ(state.PressureUnitLabel, "PSI");
    EXPECT_EQ(state.Thresholds.TyreTempMax, 41);
    EXPECT_EQ(state.Thresholds.TyreTempMin, 5);
    EXPECT_EQ(state.Thresholds.EngineTempMax, 0);
    t.EngineTempMax = 100;
    ApplyUnitSystem(state, "Imperial", t);
    EXPECT_EQ(state.Thresholds.PressureMax, 145);
}

TEST(UnitsTest, ConvertsTheReadingInPlace) {
    Reading r;
    r.WaterTemp = 90;
    r.OilTemp = 100;
    r.TyreTemp.fill(80);
    r.BrakeTemp.fill(-40);
    r.TrackTemp = 20;
    r.AmbientTemp = 5;
    r.TyrePressure = {220, 221, 200, 180};
    r.Fuel = 10;
    r.WheelRotation = {100, 0, 50, 1};
    r.SpeedKmh = 100;
    r.EngineRpm = 8000;
    r.ThrottlePercent = 50;
    r.BestLapTime = 83.456f;
    r.TyreWear = {0.5, 0.5, 0.5, 0.5};
    r.LapCount = 3;
    r.DriverName = "Ann";
    Reading converted = r;
    ConvertToImperial(converted);

    EXPECT_EQ(converted.WaterTemp, 194.0f);
    EXPECT_EQ(converted.OilTemp, 212.0f);
    EXPECT_EQ(converted.TyreTemp[11], 176.0f);
    EXPECT_EQ(converted.BrakeTemp[0], -40.0f);
    EXPECT_EQ(converted.TrackTemp, 68.0f);
    EXPECT_EQ(converted.AmbientTemp, 41.0f);
    EXPECT_EQ(converted.TyrePressure[0], static_cast<float>(220 * 0.1451352418559));
    EXPECT_NEAR(converted.TyrePressure[0], 31.93, 0.005);
    EXPECT_EQ(IntegerText(RoundHalfEven(converted.TyrePressure[0])), "32");
    EXPECT_NEAR(converted.TyrePressure[1], 32.07, 0.005);
    EXPECT_EQ(IntegerText(RoundHalfEven(converted.TyrePressure[2])), "29");
    EXPECT_EQ(converted.Fuel, static_cast<float>(10 * 0.264172052358));
    EXPECT_EQ(converted.WheelRotation[0], 100 * 0.621371192237);
    EXPECT_EQ(converted.WheelRotation[1], 0);
    EXPECT_EQ(converted.SpeedKmh, 100 * 0.621371192237);

    // Not converted: engine speeds, pedals, lap times, wear, counts, names.
    EXPECT_EQ(converted.EngineRpm, r.EngineRpm);
    EXPECT_EQ(converted.ThrottlePercent, r.ThrottlePercent);
    EXPECT_EQ(converted.BestLapTime, r.BestLapTime);
    EXPECT_EQ(converted.TyreWear, r.TyreWear);
    EXPECT_EQ(converted.LapCount, r.LapCount);
    EXPECT_EQ(converted.DriverName, r.DriverName);
}

}  // namespace
}  // namespace telvane
