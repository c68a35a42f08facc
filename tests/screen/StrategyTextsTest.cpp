// The strategy's figures in the panel's words: a table of figures and units to the texts
// the strategy window and the dashboard show.
#include "screen/app/StrategyTexts.h"

#include <gtest/gtest.h>

#include "screen/ui/LanguageTable.h"

namespace telvane {
namespace {

// Builds one row's input. A figure left out stays unset, so a row can tell "not known" from zero.
// The average is set only when a use per lap is given; the other two numbers in it are the same
// for every row, since no expected text depends on them.
SessionFigures Figures(std::optional<double> perLap, std::optional<double> lapsOfFuel, std::optional<double> toAdd,
                       std::optional<double> delta) {
    SessionFigures figures;
    if (perLap) figures.outlook.Average = GreenLapAverage{3, *perLap, 90};
    figures.outlook.LapsOfFuel = lapsOfFuel;
    figures.outlook.FuelToAdd = toAdd;
    figures.delta = delta;
    return figures;
}

// Figures go in as litres, laps and seconds whatever the units: 3.785 L reads 1.00G and 37.85 L
// reads 10.00G, while the laps stay as they are. With no average the laps read "-", but an average
// of zero without a lap count reads "∞".
TEST(StrategyTextsTest, FiguresReadInTheWindowsUnitsAndSeparator) {
    const struct {
        const char* name;
        SessionFigures figures;
        bool imperial;
        char separator;
        std::string perLap, laps, toAdd, delta;
    } cases[] = {
        {"nothing known", Figures({}, {}, {}, {}), false, '.', "-", "-", "-", "-"},
        {"litres, behind", Figures(2.954, 7.44, 12.4, 0.418), false, '.', "2.95L", "7.4", "12.40L", "+0.42"},
        {"comma, ahead", Figures(2.954, 7.44, 0, -1.254), false, ',', "2,95L", "7,4", "0,00L", "-1,25"},
        {"gallons", Figures(3.785, 10, 37.85, 0), true, '.', "1.00G", "10.0", "10.00G", "+0.00"},
        {"no fuel burnt: no limit", Figures(0, {}, 0, {}), false, '.', "0.00L", "∞", "0.00L", "-"},
        {"a delta that rounds to zero has no sign of its own", Figures({}, {}, {}, -0.004), false, '.', "-", "-",
         "-", "+0.00"},
    };
    const LanguageTexts& texts = *FindLanguage("English");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UnitState units;
        // The unit letter and the conversion flag reach StrategyTexts separately, so both are set
        // from the row to agree.
        units.FuelUnitLabel = c.imperial ? "G" : "L";
        const StrategyLines lines = StrategyTexts(c.figures, texts, units, c.imperial, c.separator);
        EXPECT_EQ(lines.title, texts.MenuStrategy);
        EXPECT_EQ(lines.fuelPerLap.caption, texts.LabelFuelPerLap);
        EXPECT_EQ(lines.delta.caption, texts.LabelDelta);
        EXPECT_EQ(lines.fuelPerLap.value, c.perLap);
        EXPECT_EQ(lines.lapsOfFuel.value, c.laps);
        EXPECT_EQ(lines.fuelToAdd.value, c.toAdd);
        EXPECT_EQ(lines.delta.value, c.delta);
        // The raw delta is passed on unrounded: -0.004 stays so although its text reads +0.00, and
        // an unset delta stays unset.
        EXPECT_EQ(lines.deltaSeconds, c.figures.delta);
    }
}

}  // namespace
}  // namespace telvane
