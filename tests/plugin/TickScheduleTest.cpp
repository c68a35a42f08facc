// The host loop's schedule, on a clock the test moves: ticks at fixed steps, and missed
// ticks dropped rather than run back to back once the loop has fallen far behind.
#include "tools/host/TickSchedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace telvane::testing {
namespace {

using std::chrono::milliseconds;
using Clock = TickSchedule::Clock;

const Clock::time_point kStart{};

// A 10 ms tick that may fall 50 ms behind.
TickSchedule TenMillisecondTicks() { return TickSchedule(kStart, milliseconds(10), milliseconds(50)); }

TEST(TickScheduleTest, EachTickIsDueAtItsStepUnlessTheLoopHasFallenFarBehind) {
    struct Case {
        const char* what;
        std::vector<int> nows;  // ms since the start, when the loop asks for each tick
        std::vector<int> dues;  // ms since the start
    };
    const Case cases[] = {
        {"on time", {0, 0, 10, 20}, {0, 10, 20, 30}},
        {"asked early: still at its step", {0, 1, 2}, {0, 10, 20}},
        {"a slow tick is made up at once", {0, 10, 45, 45, 45}, {0, 10, 20, 30, 40}},
        {"exactly as far behind as allowed: made up", {0, 60}, {0, 10}},
        {"one tick further behind: from now on", {0, 61, 62, 72}, {0, 61, 71, 81}},
        {"held for seconds: from the moment it runs again", {0, 10, 4020, 4021, 4031}, {0, 10, 4020, 4030, 4040}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TickSchedule schedule = TenMillisecondTicks();
        ASSERT_EQ(c.nows.size(), c.dues.size());
        for (std::size_t i = 0; i < c.nows.size(); ++i) {
            const auto due = schedule.Next(kStart + milliseconds(c.nows[i]));
            EXPECT_EQ(due - kStart, milliseconds(c.dues[i])) << "tick " << i;
        }
    }
}

// The loop as the host runs it, sleeping until each tick is due and working 1 ms on it,
// stopped for 4 s on its 100th tick: what it plays in the 50 ms after it runs again, and
// in all.
TEST(TickScheduleTest, AHeldLoopPlaysOnAtItsRateInsteadOfRunningTheHeldTimeThrough) {
    TickSchedule schedule = TenMillisecondTicks();
    Clock::time_point now = kStart, resumed = Clock::time_point::max();
    int ticksSoonAfter = 0, ticks = 0;
    while (now < kStart + milliseconds(6000)) {
        now = std::max(now, schedule.Next(now));
        if (++ticks == 100) {
            now += milliseconds(4000);
            resumed = now;
        }
        if (now >= resumed && now < resumed + milliseconds(50)) ++ticksSoonAfter;
        now += milliseconds(1);
    }
    // At its rate that is 5 or 6 ticks; running the held time through, 400.
    EXPECT_LE(ticksSoonAfter, 6);
    // One second before the hold and one after it, at 100 ticks a second.
    EXPECT_NEAR(ticks, 200, 3);
}

}  // namespace
}  // namespace telvane::testing
