#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "screen/ui/StartPosition.h"

namespace telvane {
namespace {

TEST(StartPositionTest, SavedPositionOnlyWhenTheWholeWindowFits) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* what;
        std::vector<ScreenRect> areas;
        TwipsPosition saved, expected;
    };
    const std::vector<ScreenRect> one{{0, 0, 19200, 14400}};  // 1280 x 960 px
    const Case cases[] = {
        {"inside", one, {1500, 600}, {1500, 600}},
        {"touching the right and bottom edges", one, {19200 - 9720, 14400 - 8220}, {19200 - 9720, 14400 - 8220}},
        {"far left", one, {-50000, 0}, {0, 0}},
        {"right edge beyond the desktop", one, {19200 - 9720 + 15, 0}, {0, 0}},
        {"bottom edge beyond the desktop", one, {0, 14400 - 8220 + 1}, {0, 0}},
        {"above the desktop", one, {0, -15}, {0, 0}},
        {"a sum that would wrap in 32 bits", one, {kMax, kMax}, {0, 0}},
        {"on a monitor left of the primary", {{0, 0, 19200, 14400}, {-19200, 0, 19200, 14400}}, {-15000, 300},
         {-15000, 300}},
        {"on a monitor that is gone", one, {25000, 300}, {0, 0}},
        {"spanning two monitors side by side", {{0, 0, 19200, 14400}, {19200, 0, 19200, 14400}}, {15000, 300},
         {15000, 300}},
        {"partly in the gap below a shorter monitor", {{0, 0, 19200, 14400}, {19200, 0, 19200, 9000}},
         {19200, 3000}, {0, 0}},
        {"below a panel at the top of the primary", {{0, 450, 19200, 13950}}, {300, 0}, {0, 450}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StartPosition(c.areas, c.saved, 9720, 8220), c.expected);
    }
}

}  // namespace
}  // namespace telvane
