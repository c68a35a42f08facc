#include "screen/readings/AlarmColors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/RecordingSurface.h"

namespace telvane {
namespace {

using testing::RecordingSurface;

TEST(AlarmColorTest, ThreeBandsAgainstTheThresholds) {
    const struct {
        float value;
        std::int16_t lower, upper;
        Rgb expected;
    } cases[] = {
        {89.9f, 90, 100, kColdColor},
        {90.0f, 90, 100, kGoodColor},
        {99.99f, 90, 100, kGoodColor},
        {100.0f, 90, 100, kHotColor},
        {120.0f, 90, 100, kHotColor},
        {79.6f, 80, 100, kColdColor},  // shows "80" but the colour takes the unrounded value
        {31.93f, 26, 32, kGoodColor},
        {32.07f, 26, 32, kHotColor},
        {-5.0f, -10, 0, kGoodColor},
        {std::nanf(""), 90, 100, kColdColor},
        {std::nanf(""), 100, 90, kColdColor},
        // Inverted pair: from the upper up to the lower threshold both the cold and the
        // hot test hold and hot, set last, stays; nothing is ever good.
        {95.0f, 100, 90, kHotColor},
        {90.0f, 100, 90, kHotColor},
        {89.0f, 100, 90, kColdColor},
        {100.0f, 100, 90, kHotColor},
        {50.0f, 50, 50, kHotColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " in " << c.lower << ".." << c.upper);
        EXPECT_EQ(AlarmColor(c.value, c.lower, c.upper), c.expected);
        RecordingSurface surface;
        ApplyAlarmColor(surface, Ctl::Label17, c.value, c.lower, c.upper);
        EXPECT_EQ(surface.background(Ctl::Label17), c.expected);
    }
}

TEST(ApplyAlarmColorsTest, ColoursTheTwentyTwoBoxesInOrderEachByItsOwnValue) {
    ThresholdSettings t{100, 80, 100, 90, 220, 180, 600, 300};
    Reading r;
    r.OilTemp = 120;    // hot
    r.WaterTemp = 95;   // good
    r.TyreTemp.fill(90);  // good
    r.TyreTemp[5] = 79.6f;  // cold
    r.TyrePressure = {170, 200, 220, 200};  // cold, good, hot, good
    r.BrakeTemp = {299, 300, 599, 600};     // cold, good, good, hot
    RecordingSurface surface;
    ApplyAlarmColors(surface, r, t);

    const std::vector<Ctl> order = {
        Ctl::Label18, Ctl::Label17, Ctl::Label2,  Ctl::Label3,  Ctl::Label4,  Ctl::Label5,
        Ctl::Label6,  Ctl::Label7,  Ctl::Label8,  Ctl::Label9,  Ctl::Label10, Ctl::Label11,
        Ctl::Label12, Ctl::Label13, Ctl::Label24, Ctl::Label25, Ctl::Label26, Ctl::Label27,
        Ctl::Label43, Ctl::Label44, Ctl::Label45, Ctl::Label46};
    ASSERT_EQ(surface.log().size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(surface.log()[i].control, order[i]) << i;
        EXPECT_EQ(surface.log()[i].kind, RecordingSurface::WriteKind::Background) << i;
    }
    EXPECT_EQ(surface.background(Ctl::Label18), kHotColor);
    EXPECT_EQ(surface.background(Ctl::Label17), kGoodColor);
    EXPECT_EQ(surface.background(Ctl::Label6), kGoodColor);
    EXPECT_EQ(surface.background(Ctl::Label7), kColdColor);
    EXPECT_EQ(surface.background(Ctl::Label24), kColdColor);
    EXPECT_EQ(surface.background(Ctl::Label25), kGoodColor);
    EXPECT_EQ(surface.background(Ctl::Label26), kHotColor);
    EXPECT_EQ(surface.background(Ctl::Label43), kColdColor);
    EXPECT_EQ(surface.background(Ctl::Label44), kGoodColor);
    EXPECT_EQ(surface.background(Ctl::Label45), kGoodColor);
    EXPECT_EQ(surface.background(Ctl::Label46), kHotColor);
}

}  // namespace
}  // namespace telvane
