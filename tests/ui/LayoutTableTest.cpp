// The resize rule without a window: proportions, the minimum, rounding, font scaling.
#include <gtest/gtest.h>

#include "screen/ui/LayoutTable.h"

namespace telvane {
namespace {

// The design window at 96 DPI: outer 648 x 548 px (529 client + 19 menu bar).
LayoutTable DesignTable() { return LayoutTable::Record(648, 529, {648, 548}); }
constexpr double kMinimum = 8000.0 / 15.0;

TEST(LayoutTableTest, RecordKeepsClientOuterAndAspect) {
    const LayoutTable table = DesignTable();
    EXPECT_TRUE(table.recorded());
    EXPECT_EQ(table.designScaleWidth, 648);
    EXPECT_EQ(table.designScaleHeight, 529);
    EXPECT_DOUBLE_EQ(table.aspectRatio, 648.0 / 548.0);
    EXPECT_EQ(table.keptWidth, 648);
    EXPECT_EQ(table.keptHeight, 548);
    EXPECT_FALSE(LayoutTable{}.recorded());
}

TEST(LayoutTableTest, ProportionRule) {
    struct Case {
        const char* what;
        OuterSize current;
        bool stops;
        OuterSize expected;
    };
    const Case cases[] = {
        {"unchanged", {648, 548}, false, {648, 548}},
        {"right edge a quarter wider", {810, 548}, false, {810, 685}},
        {"bottom edge a quarter lower", {648, 685}, false, {810, 685}},
        {"corner: width wins", {810, 900}, false, {810, 685}},
        {"one pixel wider: height rounded once", {649, 548}, false, {649, 549}},
        {"narrower than 8000 twips", {533, 548}, true, {}},
        {"lower than 8000 twips / aspect", {648, 450}, true, {}},
        {"narrowest whole pixel at or above 8000 twips", {534, 548}, false, {534, 452}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutTable table = DesignTable();
        const auto result = KeepProportions(table, c.current, kMinimum);
        ASSERT_EQ(!result, c.stops);
        if (c.stops) {
            EXPECT_EQ(table.keptWidth, 648);
            EXPECT_EQ(table.keptHeight, 548);
            continue;
        }
        EXPECT_DOUBLE_EQ(result->width, c.expected.width);
        EXPECT_DOUBLE_EQ(result->height, c.expected.height);
        // What the rule asked for is what it now keeps: the nested run changes nothing.
        const auto again = KeepProportions(table, *result, kMinimum);
        ASSERT_TRUE(again);
        EXPECT_DOUBLE_EQ(again->width, result->width);
        EXPECT_DOUBLE_EQ(again->height, result->height);
    }
}

TEST(LayoutTableTest, ManyResizesDoNotDriftFromTheDesignAspect) {
    LayoutTable table = DesignTable();
    for (double width = 540; width < 1600; width += 7) {
        const auto result = KeepProportions(table, {width, 548}, kMinimum);
        ASSERT_TRUE(result);
        EXPECT_NEAR(result->width / result->height, 648.0 / 548.0, 1.0 / result->height) << width;
    }
}

TEST(LayoutTableTest, ScaleEntryFollowsTheClientAreaAndFontsTheHeight) {
    const LayoutTable table = DesignTable();
    const LayoutEntry label{{232, 128, 41, 25}, 15.75};
    const LayoutEntry shape{{360, 128, 25, 49}, std::nullopt};

    const LayoutEntry doubled = ScaleEntry(table, label, 1296, 1058);
    EXPECT_EQ(doubled.geometry, (LayoutRect{464, 256, 82, 50}));
    ASSERT_TRUE(doubled.fontSize);
    EXPECT_DOUBLE_EQ(*doubled.fontSize, 31.5);

    // Uneven stretch (maximised): geometry per axis, font by the height alone.
    const LayoutEntry wide = ScaleEntry(table, label, 1296, 529);
    EXPECT_EQ(wide.geometry, (LayoutRect{464, 128, 82, 25}));
    EXPECT_DOUBLE_EQ(*wide.fontSize, 15.75);

    EXPECT_FALSE(ScaleEntry(table, shape, 1296, 1058).fontSize);
}

}  // namespace
}  // namespace telvane
