#include "screen/readings/LapFuel.h"

#include <gtest/gtest.h>

#include "tests/support/RecordingSurface.h"

namespace telvane {
namespace {

using testing::RecordingSurface;

// Runs the gate and the lap steps the way the readings cycle does, for one reading in
// litres, converting it first when imperial; the fuel-used figure comes from the lap
// accounting, in litres.
class LapFuelFixture : public ::testing::Test {
protected:
    LapFuelFixture() {
        texts.TextBest = "Best";
        texts.TextLast = "Last";
        SetUnits("Metric");
    }

    void SetUnits(const char* system) {
        imperial = IsImperial(system);
        ApplyUnitSystem(units, system, ThresholdSettings{});
    }

    // Returns whether the cycle passed the gate.
    bool Cycle(std::int16_t lap, float fuelLitres, std::optional<float> lastLapUsed,
               std::int16_t inRealtime = 1, std::int16_t adminMode = 0) {
        Reading r;
        r.LapCount = lap;
        r.Fuel = fuelLitres;
        r.InRealtime = inRealtime;
        r.BestLapTime = 83.456f;
        r.LastLapTime = 125.5f;
        if (imperial) ConvertToImperial(r);
        if (!PassRealtimeGate(r, adminMode)) return false;
        ShowLapAndFuel(surface, r, LapFuelFigures{lastLapUsed, 0, 0}, units, imperial, texts, separator);
        return true;
    }

    std::string Shown(Ctl control) const { return surface.text(control); }

    UnitState units;
    bool imperial = false;
    LanguageTexts texts;
    RecordingSurface surface;
    char separator = '.';
};

TEST_F(LapFuelFixture, FuelUsedOnTheLastCompleteLapInLitres) {
    Cycle(5, 49.1f, 3.2f);
    EXPECT_EQ(Shown(Ctl::Label34), "3.20L");
    EXPECT_EQ(Shown(Ctl::Label32), "5");
    EXPECT_EQ(Shown(Ctl::Label16), "49.10L");
    Cycle(6, 46.0f, 3.1f);
    EXPECT_EQ(Shown(Ctl::Label34), "3.10L");
}

// Less than one unit keeps its integer digit: ".73L" read as 73 hundredths of nothing.
TEST_F(LapFuelFixture, FuelUsedBelowOneKeepsItsZero) {
    Cycle(5, 49.1f, 0.73f);
    EXPECT_EQ(Shown(Ctl::Label34), "0.73L");
    separator = ',';
    Cycle(5, 49.1f, 0.73f);
    EXPECT_EQ(Shown(Ctl::Label34), "0,73L");
}

// Started with the car out on lap 5, or a new session: nothing until a lap was seen whole,
// and a figure shown before is taken away.
TEST_F(LapFuelFixture, NothingWithoutACompleteLap) {
    Cycle(5, 41.7f, std::nullopt);
    EXPECT_EQ(Shown(Ctl::Label34), "");
    Cycle(6, 38.5f, 3.2f);
    Cycle(0, 60.0f, std::nullopt);
    EXPECT_EQ(Shown(Ctl::Label34), "");
}

TEST_F(LapFuelFixture, FuelUsedInGallons) {
    SetUnits("Imperial");
    Cycle(5, 49.1f, 3.2f);
    EXPECT_EQ(Shown(Ctl::Label34), "0.85G");  // 3.2 × 0.264172052358 = 0.845
    EXPECT_EQ(Shown(Ctl::Label16), "12.97G");
}

// The same lap in the new units on the next cycle, beside the tank in the same units.
TEST_F(LapFuelFixture, SwitchingUnitsShowsTheSameLapInTheNewUnitsAtOnce) {
    Cycle(5, 49.1f, 3.2f);
    SetUnits("Imperial");
    Cycle(5, 48.0f, 3.2f);
    EXPECT_EQ(Shown(Ctl::Label34), "0.85G");
    EXPECT_EQ(Shown(Ctl::Label16), "12.68G");
    SetUnits("Metric");
    Cycle(5, 47.0f, 3.2f);
    EXPECT_EQ(Shown(Ctl::Label34), "3.20L");
}

TEST_F(LapFuelFixture, SmallFuelLevelAndCommaSeparator) {
    separator = ',';
    Cycle(1, 0.4f, std::nullopt);
    EXPECT_EQ(Shown(Ctl::Label16), ",40L");
    EXPECT_EQ(Shown(Ctl::Label22), "Best: 1:23,456");
    EXPECT_EQ(Shown(Ctl::Label23), "Last: 2:05,500");
}

TEST_F(LapFuelFixture, OutOfRealTimeTheGateEndsTheCycle) {
    surface.setText(Ctl::Label34, "before");
    surface.clearLog();
    EXPECT_FALSE(Cycle(6, 39.0f, 3.2f, /*inRealtime=*/0));
    EXPECT_TRUE(surface.log().empty());
    EXPECT_EQ(Shown(Ctl::Label34), "before");
}

TEST_F(LapFuelFixture, AdminModeKeepsTheCycleGoingOutOfRealTime) {
    for (std::int16_t admin : {1, 2}) {
        SCOPED_TRACE(admin);
        EXPECT_TRUE(Cycle(3, 20.0f, std::nullopt, /*inRealtime=*/0, admin));
        EXPECT_EQ(Shown(Ctl::Label32), "3");
    }
}

TEST(PositionCaptionTest, PlaceNumberAndDriverJoinedWithoutSpaces) {
    RecordingSurface surface;
    Reading r;
    r.Place = 3;
    r.DriverName = "Ann";
    LapFuelState state;
    ShowPositionCaption(surface, r, state);
    EXPECT_EQ(surface.text(Ctl::Command1_3), "Pos 3 - 0:Ann");
    EXPECT_EQ(surface.enabled(Ctl::Command1_3), true);
    state.PositionCaptionNumber = 12;
    ShowPositionCaption(surface, r, state);
    EXPECT_EQ(surface.text(Ctl::Command1_3), "Pos 3 - 12:Ann");
}

}  // namespace
}  // namespace telvane
