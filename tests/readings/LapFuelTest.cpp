#include "screen/readings/LapFuel.h"

#include <gtest/gtest.h>

#include "tests/support/RecordingSurface.h"

namespace telvane {
namespace {

using testing::RecordingSurface;

// Runs the gate and the lap steps the way the readings cycle does, for one reading in
// litres, converting it first when imperial.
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
    bool Cycle(std::int16_t lap, float fuelLitres, std::int16_t inRealtime = 1,
               std::int16_t adminMode = 0) {
        Reading r;
        r.LapCount = lap;
        r.Fuel = fuelLitres;
        r.InRealtime = inRealtime;
        r.BestLapTime = 83.456f;
        r.LastLapTime = 125.5f;
        if (imperial) ConvertToImperial(r);
        if (!PassRealtimeGate(state, r, adminMode)) return false;
        TakeFuelBaseline(state, r, fuelLitres);
        ShowLapAndFuel(surface, r, fuelLitres, state, units, imperial, texts, separator);
        return true;
    }

    std::string Shown(Ctl control) const { return surface.text(control); }

    LapFuelState state;
    UnitState units;
    bool imperial = false;
    LanguageTexts texts;
    RecordingSurface surface;
    char separator = '.';
};

TEST_F(LapFuelFixture, FuelUsedOnTheLastLapInLitres) {
    Cycle(4, 52.3f);  // the first reading takes the baseline
    Cycle(4, 50.0f);
    surface.setText(Ctl::Label34, "untouched");
    Cycle(4, 49.5f);
    EXPECT_EQ(Shown(Ctl::Label34), "untouched");  // no lap change, kept
    Cycle(5, 49.1f);
    EXPECT_EQ(Shown(Ctl::Label34), "3.20L");
    EXPECT_EQ(Shown(Ctl::Label32), "5");
    EXPECT_EQ(Shown(Ctl::Label16), "49.10L");
    Cycle(6, 46.0f);  // measured from 49.1
    EXPECT_EQ(Shown(Ctl::Label34), "3.10L");
    EXPECT_EQ(state.LapStartFuel, 46.0f);
    EXPECT_EQ(state.FuelLapNumber, 6.0f);
}

// Started with the car out on lap 5, or fed by a new session: no figure until a whole
// lap of it has been seen, and none from before.
TEST_F(LapFuelFixture, NoFigureUntilAWholeLapOfThisSessionHasBeenSeen) {
    Cycle(5, 41.7f);
    EXPECT_EQ(Shown(Ctl::Label34), "");
    Cycle(5, 40.0f);
    EXPECT_EQ(Shown(Ctl::Label34), "");
    Cycle(6, 38.5f);
    EXPECT_EQ(Shown(Ctl::Label34), "3.20L");

    // The next session starts from its first lap with a full tank.
    Cycle(0, 60.0f);
    EXPECT_EQ(Shown(Ctl::Label34), "");
    EXPECT_EQ(state.LapStartFuel, 60.0f);
    Cycle(0, 59.0f);
    EXPECT_EQ(Shown(Ctl::Label34), "");
    Cycle(1, 57.0f);
    EXPECT_EQ(Shown(Ctl::Label34), "3.00L");
}

TEST_F(LapFuelFixture, FuelUsedInGallonsDropsTheZeroIntegerPart) {
    SetUnits("Imperial");
    Cycle(4, 52.3f);
    Cycle(5, 49.1f);
    EXPECT_EQ(Shown(Ctl::Label34), ".85G");
    EXPECT_EQ(state.LapStartFuel, 49.1f);  // the baseline stays in litres
}

TEST_F(LapFuelFixture, SwitchingUnitsMidLapKeepsTheBaselineInLitres) {
    Cycle(4, 52.3f);
    SetUnits("Imperial");
    Cycle(4, 50.0f);
    Cycle(5, 49.1f);
    EXPECT_EQ(Shown(Ctl::Label34), ".85G");
    SetUnits("Metric");
    Cycle(6, 46.0f);
    EXPECT_EQ(Shown(Ctl::Label34), "3.10L");
}

TEST_F(LapFuelFixture, SmallFuelLevelAndCommaSeparator) {
    separator = ',';
    Cycle(1, 0.4f);
    EXPECT_EQ(Shown(Ctl::Label16), ",40L");
    EXPECT_EQ(Shown(Ctl::Label22), "Best: 1:23,456");
    EXPECT_EQ(Shown(Ctl::Label23), "Last: 2:05,500");
}

TEST_F(LapFuelFixture, ReEnteringRealTimeAtANewLapTakesTheBaselineSilently) {
    Cycle(5, 40.0f);
    surface.setText(Ctl::Label34, "before");
    surface.clearLog();
    EXPECT_FALSE(Cycle(6, 39.0f, /*inRealtime=*/0));
    EXPECT_TRUE(state.FuelSnapshotPending);
    EXPECT_TRUE(surface.log().empty());  // the gate ended the cycle
    EXPECT_TRUE(Cycle(7, 38.0f));
    EXPECT_FALSE(state.FuelSnapshotPending);
    EXPECT_EQ(Shown(Ctl::Label34), "before");  // no fuel-used value for lap 7
    EXPECT_EQ(state.FuelLapNumber, 7.0f);
    EXPECT_EQ(state.LapStartFuel, 38.0f);
    Cycle(8, 35.5f);
    EXPECT_EQ(Shown(Ctl::Label34), "2.50L");
}

TEST_F(LapFuelFixture, AdminModeKeepsTheCycleGoingOutOfRealTime) {
    for (std::int16_t admin : {1, 2}) {
        SCOPED_TRACE(admin);
        state = {};
        EXPECT_TRUE(Cycle(3, 20.0f, /*inRealtime=*/0, admin));
        EXPECT_TRUE(state.FuelSnapshotPending);  // the baseline waits for real time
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
