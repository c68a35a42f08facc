#include <gtest/gtest.h>

#include <vector>

#include "screen/ui/WindowPlacement.h"

namespace telvane {
namespace {

// Rooms for windows in pixels: a 1280 x 800 primary with a 30-pixel panel at the
// bottom, a 1920 x 1080 screen right of it, and a 1024 x 768 one above the primary.
const ScreenRect kPrimary{0, 0, 1280, 770};
const ScreenRect kRight{1280, 0, 1920, 1080};
const ScreenRect kAbove{0, -768, 1024, 768};

TEST(WindowPlacementTest, AFrameIsMovedTheLeastThatPutsItWithinTheScreens) {
    struct Case {
        const char* what;
        std::vector<ScreenRect> areas;
        ScreenRect frame, expected;
    };
    const std::vector<ScreenRect> one{kPrimary};
    const std::vector<ScreenRect> sideBySide{kPrimary, kRight};
    const std::vector<ScreenRect> stacked{kPrimary, kAbove};
    const Case cases[] = {
        {"within: unchanged", one, {100, 50, 650, 550}, {100, 50, 650, 550}},
        {"filling the room exactly", one, {0, 0, 1280, 770}, {0, 0, 1280, 770}},
        {"title bar pushed above the top", one, {-1, -20, 918, 800}, {0, 0, 918, 770}},
        {"above the top, smaller than the room", one, {300, -20, 650, 550}, {300, 0, 650, 550}},
        {"bottom under the panel", one, {100, 400, 650, 550}, {100, 220, 650, 550}},
        {"right edge beyond the screen", one, {900, 10, 650, 550}, {630, 10, 650, 550}},
        {"larger than the room both ways", one, {-5, -5, 1400, 900}, {0, 0, 1280, 770}},
        {"monitor gone: to the primary's corner", one, {2000, 300, 650, 550}, {0, 0, 650, 550}},
        {"monitor gone, larger than the primary", one, {5000, 5000, 1500, 900}, {0, 0, 1280, 770}},
        {"no screen known: unchanged", {}, {-100, -100, 650, 550}, {-100, -100, 650, 550}},
        {"spanning side by side", sideBySide, {1000, 100, 650, 550}, {1000, 100, 650, 550}},
        {"spanning, title bar above the top: still spanning", sideBySide, {1000, -20, 650, 550},
         {1000, 0, 650, 550}},
        {"partly in the gap under the primary's panel, beside the taller screen", sideBySide, {1000, 500, 650, 550},
         {1280, 500, 650, 550}},
        {"on the right screen only", sideBySide, {2000, 900, 650, 550}, {2000, 530, 650, 550}},
        {"spanning stacked screens", stacked, {100, -300, 650, 550}, {100, -300, 650, 550}},
        {"partly right of the smaller upper screen", stacked, {900, -600, 650, 550}, {374, -600, 650, 550}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenRect fitted = FitWithinAreas(c.frame, c.areas);
        EXPECT_EQ(fitted, c.expected) << fitted.left << "," << fitted.top << " " << fitted.width << "x"
                                      << fitted.height;
        if (!c.areas.empty()) {
            EXPECT_TRUE(WithinAreas(fitted, c.areas));
        }
    }
}

TEST(WindowPlacementTest, WithinMeansEveryPointOnSomeScreen) {
    struct Case {
        const char* what;
        ScreenRect frame;
        bool within;
    };
    const std::vector<ScreenRect> areas{kPrimary, kRight, kAbove};
    const Case cases[] = {
        {"on one screen", {10, 10, 100, 100}, true},
        {"across the seam of two screens", {1200, 10, 200, 100}, true},
        {"across the upper screen and the primary", {900, -100, 100, 200}, true},
        {"one pixel above the top", {10, -769, 100, 100}, false},
        {"in the corner gap right of the upper screen", {1000, -100, 100, 200}, false},
        {"on the primary's panel", {10, 700, 100, 71}, false},
        {"empty", {10, 10, 0, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WithinAreas(c.frame, areas), c.within);
    }
}

// A 400 x 300 window beside a 650 x 550 main frame.
TEST(WindowPlacementTest, AWindowOpensRightOfItsMainWindowElseLeftElseBelowAndOnScreen) {
    struct Case {
        const char* what;
        std::vector<ScreenRect> areas;
        ScreenRect anchor, expected;
    };
    const std::vector<ScreenRect> one{kPrimary};
    const std::vector<ScreenRect> sideBySide{kPrimary, kRight};
    const ScreenRect narrow{0, 0, 900, 1000};
    const ScreenRect tiny{0, 0, 800, 600};
    // A sim rig: the simulator full screen on a large primary, the panel filling a small
    // second monitor beside it (or, at its foot, one below it).
    const ScreenRect rigPrimary{0, 0, 2560, 1400};
    const ScreenRect panelRight{2560, 0, 1024, 600};
    const ScreenRect panelLeft{-1024, 0, 1024, 600};
    const ScreenRect panelTooSmall{2560, 0, 300, 200};
    const ScreenRect underTiny{0, 600, 800, 600};
    const Case cases[] = {
        {"room on the right", one, {100, 50, 650, 550}, {750, 50, 400, 300}},
        {"exactly the room on the right", one, {230, 50, 650, 550}, {880, 50, 400, 300}},
        {"no room right, room left", one, {600, 50, 650, 550}, {200, 50, 400, 300}},
        {"exactly the room on the left", one, {400, 100, 650, 550}, {0, 100, 400, 300}},
        {"right of it, kept above the panel", one, {100, 600, 650, 150}, {750, 470, 400, 300}},
        {"neither side: below", {narrow}, {100, 50, 650, 550}, {100, 600, 400, 300}},
        {"no room anywhere: on screen over it", {tiny}, {0, 0, 650, 550}, {0, 300, 400, 300}},
        {"filling a small monitor right of the primary: over it there, not on the primary", {rigPrimary, panelRight},
         panelRight, {2560, 300, 400, 300}},
        {"filling a small monitor left of the primary: over it there", {rigPrimary, panelLeft}, panelLeft,
         {-1024, 300, 400, 300}},
        {"filling a monitor smaller than the window: made no larger than it", {rigPrimary, panelTooSmall},
         panelTooSmall, {2560, 0, 300, 200}},
        {"filling a monitor with another under it: below, on that one", {tiny, underTiny}, tiny, {0, 600, 400, 300}},
        {"on the right screen's room, not the primary's", sideBySide, {2500, 100, 650, 550}, {2100, 100, 400, 300}},
        {"main window across the seam: right of it on the screen it is mostly on", sideBySide,
         {1000, 100, 650, 550}, {1650, 100, 400, 300}},
        {"no screen known: below it", {}, {100, 50, 650, 550}, {100, 600, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenRect placed = PlaceBeside(c.anchor, 400, 300, c.areas);
        EXPECT_EQ(placed, c.expected) << placed.left << "," << placed.top << " " << placed.width << "x"
                                      << placed.height;
        if (!c.areas.empty()) {
            EXPECT_TRUE(WithinAreas(placed, c.areas));
        }
    }
}

}  // namespace
}  // namespace telvane
