// The fuel used on the last lap as the whole program shows it: the app's lap tracker fed
// by the ticks, the figure in the window's units.
#include <cstring>

#include "tests/support/AppFixture.h"

namespace telvane::testing {
namespace {

// Ticks 100 ms and 50 m apart, as LapsFixture drives them.
using LapFuelShown = LapsFixture;

TEST_F(LapFuelShown, OnlyLapsSeenWholeInTheWindowsUnits) {
    ASSERT_TRUE(Start());
    for (int i = 0; i < 3; ++i) Drive(4, 50.3f - 0.1f * static_cast<float>(i));  // started mid-lap
    for (int i = 0; i < 10; ++i) {
        Drive(5, 50.0f - 0.32f * static_cast<float>(i));
        EXPECT_EQ(Text(Ctl::Label34), "");  // the lap 4 the panel joined is no figure
    }
    Drive(6, 46.8f);
    EXPECT_EQ(Text(Ctl::Label34), "3.20L");
    ASSERT_NE(app->laps().LastCompleteLap(), nullptr);
    EXPECT_FALSE(app->laps().LastCompleteLap()->Trace.empty());

    // The same lap in gallons on the next tick, the record unchanged.
    Click(MenuItem::Imperial);
    clock.now += 100;
    TickWith(record);
    EXPECT_EQ(Text(Ctl::Label34), "0.85G");
    EXPECT_EQ(Text(Ctl::Label16), "12.36G");

    // A stop for fuel during the lap: what was burnt, not what the tank lost.
    Drive(6, 46.5f);
    Drive(6, 80.0f);
    Drive(6, 79.7f);
    Drive(7, 79.4f);
    EXPECT_EQ(Text(Ctl::Label34), "0.24G");  // 0.9 L

    // Another car: its session has no lap seen whole yet.
    std::strcpy(record.VehicleName, "Touring Coupe");
    Drive(0, 90.0f);
    EXPECT_EQ(Text(Ctl::Label34), "");
}

// A pause longer than the tracker's bound leaves the lap incomplete: the record stands
// still, so the ticks bring no samples.
TEST_F(LapFuelShown, APausedHostLeavesAHoleInTheLap) {
    ASSERT_TRUE(Start());
    Drive(4, 50.3f);
    Drive(5, 50.0f);
    Drive(5, 49.0f);
    for (int tick = 0; tick < 40; ++tick) {
        clock.now += 100;
        app->Timer1_Tick();
    }
    Drive(5, 48.0f);
    Drive(6, 46.8f);
    EXPECT_EQ(Text(Ctl::Label34), "");
    EXPECT_EQ(app->laps().LastCompleteLap(), nullptr);
}

}  // namespace
}  // namespace telvane::testing
