// The unit and graphics switches of the running program, seen on the next cycles'
// readouts, colours, bars and marks.
#include "tests/support/AppFixture.h"

#include <vector>

#include "screen/ui/BarWidget.h"
#include "tests/support/DrivingRecord.h"

namespace telvane::testing {
namespace {

// The exact backgrounds a value box can have here: three for a value below, within or above its
// limits, and white while graphics are off.
const QColor kCold(0x00, 0xC0, 0xC0);
const QColor kGood(0x80, 0xFF, 0x80);
const QColor kHot(0xFF, 0x80, 0x80);
const QColor kPlain(0xFF, 0xFF, 0xFF);

// The 22 value boxes: tyre temperatures, water, oil, pressures, brake temperatures.
const std::vector<int> kValueBoxes = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18, 24, 25, 26, 27, 43, 44, 45, 46};

// Shared by both suites below through aliases, so the tests are reported under the name of the
// switch they cover.
class SwitchesTest : public CycleFixture {
protected:
    // Returns the boxes that differ instead of a yes or no, so a failed comparison with the empty
    // list prints their numbers.
    std::vector<int> BoxesNotIn(const QColor& colour) const {
        std::vector<int> others;
        for (int box : kValueBoxes) {
            if (Background(box) != colour) others.push_back(box);
        }
        return others;
    }

    // Bars and marks are numbered from 1 in the window, hence the loops from 1 to 4.
    std::vector<double> BarValues() const {
        std::vector<double> values;
        for (int bar = 1; bar <= 4; ++bar) values.push_back(app->mainWindow().progressBar(bar)->value());
        return values;
    }

    int ShownMarks() const {
        int shown = 0;
        for (int mark = 1; mark <= 4; ++mark) shown += app->mainWindow().shape(mark)->isHidden() ? 0 : 1;
        return shown;
    }

    // What graphics off leaves: white boxes, empty bars, no marks.
    void ExpectPlainDisplay() const {
        EXPECT_EQ(BoxesNotIn(kPlain), std::vector<int>{});
        EXPECT_EQ(BarValues(), std::vector<double>(4, 0.0));
        EXPECT_EQ(ShownMarks(), 0);
    }
};

using UnitsTest = SwitchesTest;

TEST_F(UnitsTest, ImperialConvertsReadoutsUnitTextsThresholdsAndTheSpeedBar) {
    ASSERT_TRUE(Start());
    TickWith(DrivingRecord());
    ASSERT_EQ(Text(Ctl::Label17), "90");

    // The click itself changes the menu, the settings file and the range of the speed bar; the
    // readouts keep their old text until a cycle formats them again.
    Click(MenuItem::Imperial);
    EXPECT_TRUE(Checked(MenuItem::Imperial));
    EXPECT_FALSE(Checked(MenuItem::Metrico));
    EXPECT_EQ(Stored("Opcions", "Unitats"), "Imperial");
    EXPECT_EQ(app->mainWindow().progressBar(4)->maximum(), 220);
    EXPECT_EQ(Text(Ctl::Label17), "90");  // until the next cycle

    // The same record again, so only the units differ: 90 °C is 90 × 1.8 + 32 = 194 °F, 120 °C is
    // 248 °F, and 200 kPa is about 29 PSI.
    TickWith(DrivingRecord());
    ExpectShown({
        {Ctl::Label17, "194"},          {Ctl::Label18, "248"},
        {Ctl::Label2, "194"},           {Ctl::Label24, "29PSI"},
        {Ctl::Label43, "752\u00BAF"},   {Ctl::Label16, "12.97G"},
        {Ctl::Label41, "Amb: 41\u00BAF"}, {Ctl::Label14, "3"},
    });
    // 29 PSI lies between the converted pressure limits 26 and 32, 752 °F between 572 and 1112;
    // against the metric limits both would be out of band.
    EXPECT_EQ(Background(24), kGood);
    EXPECT_EQ(Background(43), kGood);
    // The water and oil limits are converted too: 194 °F is still good and 248 °F still hot, as
    // 120 °C is in metric.
    EXPECT_EQ(Background(17), kGood);
    EXPECT_EQ(Background(18), kHot);

    // Going back must restore the metric limits as well, or 200 kPa would be judged against 26 to
    // 32 PSI and turn hot.
    Click(MenuItem::Metrico);
    EXPECT_EQ(app->mainWindow().progressBar(4)->maximum(), 350);
    EXPECT_EQ(Stored("Opcions", "Unitats"), "Metric");
    TickWith(DrivingRecord());
    EXPECT_EQ(Text(Ctl::Label24), "200kPA");
    EXPECT_EQ(Text(Ctl::Label43), "400\u00BAC");
    EXPECT_EQ(Background(24), kGood);
}

TEST_F(UnitsTest, TheActiveUnitClickedAgainChangesAndWritesNothing) {
    for (const MenuItem active : {MenuItem::Metrico, MenuItem::Imperial}) {
        const bool imperial = active == MenuItem::Imperial;
        SCOPED_TRACE(imperial ? "Imperial" : "Metric");
        // The empty file stands for metric, the unit used when none is stored.
        StoreSettings(imperial ? "[Opcions]\nUnitats=Imperial\n" : "");
        ASSERT_TRUE(Start());
        // The file is changed behind the running program's back, so any write by the click would
        // replace "edited" and show up in the byte comparison.
        HandEdit("Opcions", "Unitats", "edited");
        const std::string before = StoredBytes(settingsPath);

        Click(active);

        EXPECT_EQ(StoredBytes(settingsPath), before);
        EXPECT_TRUE(Checked(active));
        EXPECT_EQ(app->mainWindow().progressBar(4)->maximum(), imperial ? 220 : 350);
    }
}

// A signed 16-bit number ends at 32767, so this brake limit fits in metric and overflows only once
// converted.
TEST_F(UnitsTest, AThresholdBeyondSixteenBitsInImperialIsReportedAfterTheUnitsAreSet) {
    // 20000 °C is 36032 °F.
    StoreSettings("[Opcions]\nUnitats=Imperial\n[MaxMin]\nMaxFrens=20000\n[Depurar]\nDepurar=1\n");
    ASSERT_TRUE(Start());

    EXPECT_EQ(DebugLine(), ErrorLine("Canvia_Unitats"));
    // The reported error does not leave the switch half done: the menu, the bar and the next
    // readouts are all imperial.
    EXPECT_TRUE(Checked(MenuItem::Imperial));
    EXPECT_EQ(app->mainWindow().progressBar(4)->maximum(), 220);
    TickWith(DrivingRecord());
    EXPECT_EQ(Text(Ctl::Label43), "752\u00BAF");
    EXPECT_EQ(Text(Ctl::Label24), "29PSI");
}

using GraphicsTest = SwitchesTest;

TEST_F(GraphicsTest, SwitchingOffWhitensEmptiesAndHidesAtOnceAndCyclesLeaveItSo) {
    ASSERT_TRUE(Start());
    // Marks, bars and a hot box must be there first, or the plain display after the click would
    // prove nothing.
    TickWith(DrivingRecord());  // wheel 3 turns slower: one mark shows
    ASSERT_EQ(ShownMarks(), 1);
    ASSERT_NE(BarValues(), std::vector<double>(4, 0.0));
    ASSERT_EQ(Background(18), kHot);

    Click(MenuItem::Graficos);
    EXPECT_FALSE(Checked(MenuItem::Graficos));
    EXPECT_EQ(Stored("Opcions", "NoGrafics"), "True");
    // Checked before any cycle, so the click alone has to clear what the last one drew.
    ExpectPlainDisplay();

    // Water at 150 °C would colour box 17 hot. Its text follows the new value while the box stays
    // white, so cycles still run and only the colouring is off.
    SharedTelemetryRecord hot = DrivingRecord();
    hot.WaterTemp = 150;
    TickWith(hot);
    EXPECT_EQ(Text(Ctl::Label17), "150");
    ExpectPlainDisplay();

    Click(MenuItem::Graficos);
    EXPECT_TRUE(Checked(MenuItem::Graficos));
    EXPECT_EQ(Stored("Opcions", "NoGrafics"), "False");
    // Until a cycle judges the values anew, every box gets the cold colour, even box 17 with its
    // 150 °C.
    EXPECT_EQ(BoxesNotIn(kCold), std::vector<int>{});
    // Marks and bars come back with the next cycle.
    EXPECT_EQ(BarValues(), std::vector<double>(4, 0.0));
    EXPECT_EQ(ShownMarks(), 0);

    // The same record now colours each box by its own value: the water hot, the tyre in box 2
    // good.
    TickWith(hot);
    EXPECT_EQ(Background(17), kHot);
    EXPECT_EQ(Background(2), kGood);
    EXPECT_EQ(ShownMarks(), 1);
    EXPECT_NE(BarValues(), std::vector<double>(4, 0.0));
}

TEST_F(GraphicsTest, StartingWithGraphicsOffShowsPlainBoxesFromTheFirstCycle) {
    StoreSettings("[Opcions]\nNoGrafics=True\n");
    ASSERT_TRUE(Start());
    // No cycle has run yet, so the stored switch must already hold for the window as it starts.
    EXPECT_EQ(BoxesNotIn(kPlain), std::vector<int>{});
    TickWith(DrivingRecord());
    EXPECT_EQ(Text(Ctl::Label18), "120");
    ExpectPlainDisplay();
}

}  // namespace
}  // namespace telvane::testing
