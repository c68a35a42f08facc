// The strategy window shows the lines it is given, and its delta bar grows from the middle
// in green while ahead and in red while behind, full at two seconds. While the readouts
// are not current its figures and bar are greyed out. It opens beside its main window,
// on screen, and stays where it was moved when opened again.
#include "screen/ui/StrategyWindow.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "screen/ui/MainWindow.h"
#include "screen/ui/ScreenAreas.h"
#include "screen/ui/WindowPlacement.h"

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

// The brightest pixel's value in `area` of the window as drawn: a figure's text or the bar.
double Brightest(const QImage& shot, const QRect& area) {
    double most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) most = std::max(most, double(shot.pixelColor(x, y).valueF()));
    }
    return most;
}

// The most saturated pixel's saturation in `area`: the coloured delta and its bar.
double MostSaturated(const QImage& shot, const QRect& area) {
    double most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            most = std::max(most, double(shot.pixelColor(x, y).hsvSaturationF()));
        }
    }
    return most;
}

TEST(StrategyWindowTest, StaleReadoutsGreyTheFiguresAndTheBarButNotTheButton) {
    StrategyWindow window;
    window.setLines(Lines(1.5));
    window.setSettingsCaption("Strategy settings");
    QPalette dark = window.palette();  // light figures on black, so greying shows as darker
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Mid, Qt::black);
    window.setPalette(dark);
    window.show();
    QApplication::processEvents();
    const QRect figures = window.value(0)->geometry();
    const QRect delta = window.value(3)->geometry().united(window.caption(3)->geometry()).adjusted(0, 0, 0, 24);  // and the bar
    const QRect button = window.settingsButton()->geometry();
    const QImage live = window.grab().toImage();
    ASSERT_GT(Brightest(live, figures), 0.9);
    ASSERT_GT(MostSaturated(live, delta), 0.7) << "a red delta and bar to start with";

    window.setStale(true);
    EXPECT_TRUE(window.stale());
    const QImage stale = window.grab().toImage();
    EXPECT_LT(Brightest(stale, figures), Brightest(live, figures) * 0.6);
    EXPECT_LT(Brightest(stale, delta), Brightest(live, delta) * 0.6) << "the delta's figure and bar";
    EXPECT_EQ(stale.copy(button), live.copy(button)) << "the settings stay at hand";

    window.setStale(false);
    EXPECT_EQ(window.grab().toImage(), live);
}

TEST(StrategyWindowTest, OpensBesideTheMainWindowOnScreenAndStaysWhereItIsMoved) {
    MainWindow main;
    main.move(0, 0);
    main.show();
    QApplication::processEvents();
    StrategyWindow window;
    window.setLines(Lines(0.5));
    window.openBeside(main);
    QApplication::processEvents();
    const ScreenRect frame = ToScreenRect(window.frameGeometry());
    EXPECT_EQ(frame, PlaceBeside(ToScreenRect(main.frameGeometry()), frame.width, frame.height, AvailableAreas()));
    EXPECT_NE(window.frameGeometry().topLeft(), main.frameGeometry().topLeft()) << "not over the main window's corner";
    EXPECT_TRUE(WithinAreas(frame, AvailableAreas()));

    window.move(window.pos() + QPoint(-7, -5));  // as the user drags it
    QApplication::processEvents();
    const QPoint moved = window.pos();
    window.hide();
    window.openBeside(main);
    QApplication::processEvents();
    EXPECT_EQ(window.pos(), moved);
}

}  // namespace
}  // namespace telvane
