// The settling rule for the window position: a position is written once it has stood
// still for the settling time, never while it moves, and not when it is back where the
// file has it.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "screen/core/WindowPositionSaver.h"
#include "tests/support/FakeTickClock.h"

namespace telvane {
namespace {

constexpr WindowPosition kStored{1500, 900};
constexpr std::uint32_t kSettle = WindowPositionSaver::kSettleMs;

struct Seen {
    WindowPosition at;
    std::uint32_t ms;
    std::optional<WindowPosition> written;
};

TEST(WindowPositionSaverTest, WritesOnlyAPositionThatHasSettled) {
    struct Case {
        const char* name;
        std::vector<Seen> ticks;
    };
    const WindowPosition a{1485, 900}, b{1470, 885};
    const std::uint32_t nearWrap = 0xFFFFFFFFu - 100;
    const Case cases[] = {
        {"still window", {{kStored, 0, {}}, {kStored, 5000, {}}}},
        {"moved, then still", {{a, 0, {}}, {a, kSettle - 1, {}}, {a, kSettle, a}}},
        {"a later step starts the wait again", {{a, 0, {}}, {b, 200, {}}, {b, 200 + kSettle - 1, {}}, {b, 200 + kSettle, b}}},
        {"back where it was stored", {{a, 0, {}}, {kStored, 100, {}}, {kStored, 1000, {}}}},
        {"across the counter's wrap", {{a, nearWrap, {}}, {a, nearWrap + kSettle, a}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowPositionSaver saver;
        testing::FakeTickClock clock;
        for (const Seen& tick : c.ticks) {
            clock.now = tick.ms;
            EXPECT_EQ(saver.Observe(kStored, tick.at, clock), tick.written) << "at " << tick.ms;
        }
    }
}

TEST(WindowPositionSaverTest, OnceStoredThePositionIsNotWrittenAgain) {
    WindowPositionSaver saver;
    testing::FakeTickClock clock;
    clock.step = kSettle;  // each reading a settling time after the one before
    const WindowPosition moved{0, 0};
    ASSERT_EQ(saver.Observe(kStored, moved, clock), std::nullopt);
    ASSERT_EQ(saver.Observe(kStored, moved, clock), moved);
    EXPECT_EQ(saver.Observe(moved, moved, clock), std::nullopt);
    EXPECT_EQ(saver.Observe(moved, moved, clock), std::nullopt);
}

TEST(WindowPositionSaverTest, AWindowAtRestReadsNoClock) {
    WindowPositionSaver saver;
    testing::FakeTickClock clock;
    clock.step = 1;
    const std::uint32_t start = clock.now;
    EXPECT_EQ(saver.Observe(kStored, kStored, clock), std::nullopt);
    EXPECT_EQ(clock.now, start);
}

}  // namespace
}  // namespace telvane
