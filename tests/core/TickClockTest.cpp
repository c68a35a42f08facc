#include "screen/core/TickClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace telvane {
namespace {

// Checks the unit, not the speed: a 30 ms sleep must show as about 30 ticks, which
// seconds or microseconds would not.
TEST(TickClockTest, CountsMilliseconds) {
    const SystemTickClock clock;
    const std::uint32_t start = clock.TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const std::uint32_t elapsed = clock.TickCount() - start;  // wraps like the counter
    EXPECT_GE(elapsed, 29u);
    EXPECT_LT(elapsed, 10000u);
}

}  // namespace
}  // namespace telvane
