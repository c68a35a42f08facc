// The strategy window shows the lines it is given, and its delta bar grows from the middle
// in green while ahead and in red while behind, full at two seconds.
#include "screen/ui/StrategyWindow.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace telvane {
namespace {

StrategyLines Lines(std::optional<double> delta) {
    StrategyLines lines;
    lines.title = "Strategy";
    lines.fuelPerLap = {"Fuel per lap", "2.95L"};
    lines.lapsOfFuel = {"Laps of fuel", "7.4"};
    lines.fuelToAdd = {"Fuel to add for the target", "12.40L"};
    lines.delta = {"Delta", delta ? "x" : "-"};
    lines.deltaSeconds = delta;
    return lines;
}

TEST(StrategyWindowTest, ShowsEachLineAndTheDeltaOnItsBar) {
    StrategyWindow window;
    const struct {
        std::optional<double> delta;
        double fill;
        bool ahead;
    } cases[] = {{0.5, 0.25, false}, {-1.0, 0.5, true}, {-7.0, 1.0, true}, {3.0, 1.0, false}, {std::nullopt, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delta.value_or(99));
        window.setLines(Lines(c.delta));
        EXPECT_EQ(window.windowTitle(), "Strategy");
        EXPECT_EQ(window.caption(0)->text(), "Fuel per lap");
        EXPECT_EQ(window.value(0)->text(), "2.95L");
        EXPECT_EQ(window.value(1)->text(), "7.4");
        EXPECT_EQ(window.caption(2)->text(), "Fuel to add for the target");
        EXPECT_EQ(window.value(2)->text(), "12.40L");
        EXPECT_EQ(window.value(3)->text(), c.delta ? "x" : "-");
        EXPECT_DOUBLE_EQ(window.deltaFill(), c.fill);
        EXPECT_EQ(window.deltaAhead(), c.ahead);
    }
}

}  // namespace
}  // namespace telvane
