/*
 * Checks the fuel planning arithmetic. The table cases pass made-up laps, the tank's state and the
 * settings to PlanFuel, then compare the average over the counted laps and the figures that follow
 * from it: how far the tank reaches and how much to add. An empty expected value means the plan
 * must leave that figure unknown, which is not the same as zero. Two further tests call the
 * fuel-to-add functions directly with a ready average, and pin the settings used when none are
 * given.
 */
#include "screen/laps/FuelStrategy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/laps/SyntheticLaps.h"

namespace telvane {
namespace {

using testing::Lap;
using testing::LapFault;

// The braces fill the options by position, so the arguments must stay in the order of the fields.
// The target decides whether amount counts laps or minutes.
FuelStrategyOptions Options(int averageLaps, double marginLaps, FuelTarget target, double amount) {
    return {averageLaps, marginLaps, target, amount};
}

// One row of the table: the input first, then what the plan must say. With an empty fuelPerLap no
// average may come out, and lapsAveraged and lapTime are then not looked at.
struct OutlookCase {
    std::string name;
    std::vector<LapRecord> laps;
    FuelLive live;
    FuelStrategyOptions options;
    int lapsAveraged;
    std::optional<double> fuelPerLap;
    std::optional<double> lapTime;
    std::optional<double> lapsOfFuel;
    // Lines the car can still cross on its fuel, so with part of the lap already driven it can
    // exceed lapsOfFuel: 8.5 laps from halfway round give 9.
    std::optional<int> wholeLapsOfFuel;
    std::optional<double> fuelToAdd;
};

// Both sides must agree on whether there is a value before the values are compared. The ASSERT
// leaves only this helper, so the caller goes on to check its other figures.
void ExpectNear(const std::optional<double>& got, const std::optional<double>& want, const char* what) {
    ASSERT_EQ(got.has_value(), want.has_value()) << what;
    if (want) {
        EXPECT_NEAR(*got, *want, 1e-5) << what;
    }
}

// The leading colons matter: inside telvane a plain testing means telvane::testing, which holds
// the lap helpers.
class FuelOutlookTest : public ::testing::TestWithParam<OutlookCase> {};

TEST_P(FuelOutlookTest, FromTheLapsAndTheTank) {
    const OutlookCase& c = GetParam();
    const FuelOutlook outlook = PlanFuel(c.laps, c.live, c.options);
    // Stops the test on a mismatch, since the later figures all rest on the average.
    ASSERT_EQ(outlook.Average.has_value(), c.fuelPerLap.has_value());
    if (outlook.Average) {
        EXPECT_EQ(outlook.Average->Laps, c.lapsAveraged);
        ExpectNear(outlook.Average->FuelPerLap, c.fuelPerLap, "fuel per lap");
        ExpectNear(outlook.Average->LapTime, c.lapTime, "lap time");
    }
    ExpectNear(outlook.LapsOfFuel, c.lapsOfFuel, "laps of fuel");
    // A count, so it is compared without tolerance. In doubles 5.1f / 1.7f falls just below 3, and
    // ExactTankDespiteFloats still wants 3 whole laps.
    EXPECT_EQ(outlook.WholeLapsOfFuel, c.wholeLapsOfFuel);
    ExpectNear(outlook.FuelToAdd, c.fuelToAdd, "fuel to add");
}

// Oldest first. The 4 l lap sits outside a window of three; counting it would raise the average
// from 2.5 l to 2.875 l.
const std::vector<LapRecord> kFourGreenLaps = {Lap(4, 100), Lap(2, 90), Lap(3, 92), Lap(2.5f, 88)};

INSTANTIATE_TEST_SUITE_P(
    Cases, FuelOutlookTest,
    ::testing::Values(
        OutlookCase{"NoLapsNothingKnown", {}, {30, {}}, {}, 0, {}, {}, {}, {}, {}},
        OutlookCase{"OnlyLapsThatDoNotCount",
                    {Lap(2, 90, LapFault::InLap), Lap(2, 90, LapFault::OutLap), Lap(2, 90, LapFault::Garage),
                     Lap(2, 90, LapFault::Incomplete), Lap(2, 0)},
                    {30, {}}, {}, 0, {}, {}, {}, {}, {}},
        // (2 + 3 + 2.5) / 3 and (90 + 92 + 88) / 3; 30 l last 12 laps, one kept back.
        OutlookCase{"TheLastNGreenLaps", kFourGreenLaps, {30, {}}, Options(3, 1, FuelTarget::Laps, 10), 3, 2.5, 90, 11,
                    11, 0},
        OutlookCase{"LapsThatDoNotCountLeaveTheWindowAtN",
                    {Lap(4, 100), Lap(2, 90), Lap(9, 120, LapFault::InLap), Lap(3, 92), Lap(0, 300, LapFault::Garage),
                     Lap(5, 140, LapFault::OutLap), Lap(2.5f, 88), Lap(1, 40, LapFault::Incomplete)},
                    {5, {}}, Options(3, 1, FuelTarget::Laps, 10), 3, 2.5, 90, 1, 1, 22.5},
        OutlookCase{"FewerGreenLapsThanAsked", {Lap(3, 100)}, {12, {}}, Options(5, 0.5, FuelTarget::Laps, 5), 1, 3, 100,
                    3.5, 3, 4.5},
        // Half the lap is behind: 9.5 laps to drive, and the tank's 8.5 laps reach a ninth line.
        OutlookCase{"WhatIsLeftOfTheCurrentLap", {Lap(2.5f, 90)}, {21.25f, 0.5f}, Options(5, 0, FuelTarget::Laps, 10),
                    1, 2.5, 90, 8.5, 9, 2.5},
        OutlookCase{"ProgressBeyondTheLapIsTheLapsEnd", {Lap(2.5f, 90)}, {20, 1.5f},
                    Options(5, 1, FuelTarget::Laps, 10), 1, 2.5, 90, 7, 8, 5},
        // 30 minutes at 90 s a lap are 20 laps, wherever the car is on this one.
        OutlookCase{"MinutesAtTheAverageLapTime", {Lap(2.5f, 90)}, {10, 0.5f}, Options(5, 1, FuelTarget::Minutes, 30), 1,
                    2.5, 90, 3, 3, 42.5},
        OutlookCase{"AFullTankNeedsNothing", {Lap(2.5f, 90)}, {50, {}}, Options(5, 2, FuelTarget::Minutes, 15), 1, 2.5,
                    90, 18, 18, 0},
        OutlookCase{"TheReserveAboveTheTankLeavesNoLaps", {Lap(2.5f, 90)}, {1, 0.5f},
                    Options(5, 2, FuelTarget::Laps, 3), 1, 2.5, 90, 0, 0, 10.25},
        OutlookCase{"NoBurnNoLimit", {Lap(0, 90)}, {10, {}}, Options(5, 1, FuelTarget::Laps, 10), 1, 0, 90, {}, {}, 0},
        OutlookCase{"ExactTankDespiteFloats", {Lap(1.7f, 90)}, {5.1f, {}}, Options(5, 0, FuelTarget::Laps, 3), 1, 1.7,
                    90, 3, 3, 0},
        // Fewer than one lap averaged means one, a reserve below nothing none, a target
        // below zero nothing to drive.
        OutlookCase{"SettingsOutOfRange", {Lap(2, 90), Lap(3, 90)}, {9, {}}, Options(0, -1, FuelTarget::Laps, -5), 1, 3,
                    90, 3, 3, 0}),
    [](const ::testing::TestParamInfo<OutlookCase>& info) { return info.param.name; });

TEST(FuelToAdd, ForLapsAndForMinutesFromTheSameAverage) {
    // Three laps averaged, 2 l and 120 s each.
    const GreenLapAverage average{3, 2.0, 120.0};
    const FuelLive live{4, 0.25f};
    // 3 laps to go, a quarter of this one done: 2.75 laps and a margin of 1.
    EXPECT_DOUBLE_EQ(FuelToAddForLaps(average, live, 3, 1), 3.75 * 2 - 4);
    // 10 minutes at 2 minutes a lap are 5 laps, and the margin.
    EXPECT_DOUBLE_EQ(FuelToAddForMinutes(average, live, 10, 1), 6 * 2 - 4);
    // Six laps need 12 l and 40 l are aboard, so the answer stops at 0 instead of going to -28.
    EXPECT_DOUBLE_EQ(FuelToAddForMinutes(average, FuelLive{40, {}}, 10, 1), 0);
}

TEST(FuelOutlook, TheDefaultsAreFiveLapsAMarginOfOneAndTenLaps) {
    // The 9 l lap is the sixth from the end. Five laps average (1 + 2 + 3 + 4 + 5) / 5 = 3 l,
    // while all six would give 4 l.
    const std::vector<LapRecord> laps = {Lap(9, 90), Lap(1, 90), Lap(2, 90), Lap(3, 90), Lap(4, 90), Lap(5, 90)};
    const FuelOutlook outlook = PlanFuel(laps, {0, {}}, {});
    ASSERT_TRUE(outlook.Average);
    EXPECT_EQ(outlook.Average->Laps, 5);
    EXPECT_DOUBLE_EQ(outlook.Average->FuelPerLap, 3);
    // The tank is empty, so the whole need shows: ten laps and one of margin at 3 l each.
    EXPECT_DOUBLE_EQ(*outlook.FuelToAdd, 11 * 3);
}

}  // namespace
}  // namespace telvane
