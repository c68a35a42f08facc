// The resize rule without a window: proportions, the smallest and largest sizes, rounding,
// font scaling.
#include <gtest/gtest.h>

#include "screen/ui/LayoutTable.h"

namespace telvane {
namespace {

// The design window at 96 DPI: outer 648 x 548 px (529 client + 19 menu bar).
LayoutTable DesignTable() { return LayoutTable::Record(648, 529, {648, 548}); }
// Three fifths of the design size, rounded up, and a screen with 1000 px of room in height.
constexpr OuterSize kSmallest{389, 329};
// Only the height of this room can bind at the design aspect: 1000 high allows 1182 wide, which is
// less than 1280.
const OuterBounds kBounds{kSmallest, OuterSize{1280, 1000}};

TEST(LayoutTableTest, RecordKeepsClientOuterAndAspect) {
    const LayoutTable table = DesignTable();
    EXPECT_TRUE(table.recorded());
    EXPECT_EQ(table.designScaleWidth, 648);
    EXPECT_EQ(table.designScaleHeight, 529);
    // The aspect comes from the outer size, menu bar included, while the scale sizes above come
    // from the client area. The kept size starts as the outer size.
    EXPECT_DOUBLE_EQ(table.aspectRatio, 648.0 / 548.0);
    EXPECT_EQ(table.keptWidth, 648);
    EXPECT_EQ(table.keptHeight, 548);
    EXPECT_FALSE(LayoutTable{}.recorded());
}

TEST(LayoutTableTest, ProportionRule) {
    struct Case {
        const char* what;
        OuterSize current;
        OuterBounds bounds;
        OuterSize expected;
    };
    // A width that differs from the kept one leads and the height follows; otherwise the height
    // leads. With an aspect of 648 / 548 = 1.1825, a width of 649 gives 548.8, rounded to 549. A
    // width of 1200 would need a height of 1015, so the height is held at 1000 and the width
    // becomes 1182.
    const Case cases[] = {
        {"unchanged", {648, 548}, kBounds, {648, 548}},
        {"right edge a quarter wider", {810, 548}, kBounds, {810, 685}},
        {"bottom edge a quarter lower", {648, 685}, kBounds, {810, 685}},
        {"corner: width wins", {810, 900}, kBounds, {810, 685}},
        {"one pixel wider: height rounded once", {649, 548}, kBounds, {649, 549}},
        {"a quarter narrower than the design: scaled down", {486, 548}, kBounds, {486, 411}},
        {"bottom edge a quarter higher: scaled down", {648, 411}, kBounds, {486, 411}},
        {"narrower than the smallest: held at the smallest", {300, 548}, kBounds, {389, 329}},
        {"lower than the smallest: held at the smallest", {648, 200}, kBounds, {389, 329}},
        {"wider than the room's height allows: held inside it", {1200, 548}, kBounds, {1182, 1000}},
        {"the room's width binds", {900, 548}, {kSmallest, OuterSize{700, 1000}}, {700, 592}},
        {"no screen: no largest", {1600, 548}, {kSmallest, std::nullopt}, {1600, 1353}},
        {"a room smaller than the smallest: the smallest wins", {648, 548}, {kSmallest, OuterSize{300, 200}},
         {389, 329}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // KeepProportions stores the size it settles on in the table, so each case needs a fresh
        // one.
        LayoutTable table = DesignTable();
        const OuterSize result = KeepProportions(table, c.current, c.bounds);
        EXPECT_DOUBLE_EQ(result.width, c.expected.width);
        EXPECT_DOUBLE_EQ(result.height, c.expected.height);
        // Leaves out the case whose room is smaller than the smallest size, since there the result
        // is meant to exceed the largest.
        if (c.bounds.largest && c.bounds.largest->width >= kSmallest.width) {
            EXPECT_LE(result.width, c.bounds.largest->width);
            EXPECT_LE(result.height, c.bounds.largest->height);
        }
        // What the rule asked for is what it now keeps: the nested run changes nothing.
        const OuterSize again = KeepProportions(table, result, c.bounds);
        EXPECT_DOUBLE_EQ(again.width, result.width);
        EXPECT_DOUBLE_EQ(again.height, result.height);
    }
}

TEST(LayoutTableTest, ManyResizesDoNotDriftFromTheDesignAspect) {
    LayoutTable table = DesignTable();
    // One table serves the whole loop, so a rounding error carried from step to step would add up
    // here.
    for (double width = 400; width < 1600; width += 7) {
        const OuterSize result = KeepProportions(table, {width, 548}, {kSmallest, std::nullopt});
        // Rounding the height by half a pixel shifts the ratio by about 0.59 / height, so 1 /
        // height leaves room for one rounding but not for drift.
        EXPECT_NEAR(result.width / result.height, 648.0 / 548.0, 1.0 / result.height) << width;
    }
}

TEST(LayoutTableTest, EnlargingThenShrinkingComesBackToTheSmallerSize) {
    LayoutTable table = DesignTable();
    KeepProportions(table, {1000, 548}, kBounds);
    // The first call settled on 1000 x 846, so passing 846 again means that only the width has
    // changed. The height then follows from 486 as 411.
    const OuterSize shrunk = KeepProportions(table, {486, 846}, kBounds);
    EXPECT_DOUBLE_EQ(shrunk.width, 486);
    EXPECT_DOUBLE_EQ(shrunk.height, 411);
}

TEST(LayoutTableTest, ScaleEntryFollowsTheClientAreaAndFontsTheHeight) {
    const LayoutTable table = DesignTable();
    const LayoutEntry label{{232, 128, 41, 25}, 15.75};
    const LayoutEntry shape{{360, 128, 25, 49}, std::nullopt};

    // 1296 / 648 and 1058 / 529 are both 2, so every coordinate and the font size double.
    const LayoutEntry doubled = ScaleEntry(table, label, 1296, 1058);
    EXPECT_EQ(doubled.geometry, (LayoutRect{464, 256, 82, 50}));
    ASSERT_TRUE(doubled.fontSize);
    EXPECT_DOUBLE_EQ(*doubled.fontSize, 31.5);

    // Uneven stretch (maximised): geometry per axis, font by the height alone.
    const LayoutEntry wide = ScaleEntry(table, label, 1296, 529);
    // Only x and width double, because the client height is still the design's 529.
    EXPECT_EQ(wide.geometry, (LayoutRect{464, 128, 82, 25}));
    EXPECT_DOUBLE_EQ(*wide.fontSize, 15.75);

    // An entry recorded without a font size must not gain one by scaling.
    EXPECT_FALSE(ScaleEntry(table, shape, 1296, 1058).fontSize);
}

}  // namespace
}  // namespace telvane
