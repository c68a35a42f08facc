// The real windows behind the display procedures' control interface.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "PaintCounter.h"
#include "screen/ui/BarWidget.h"
#include "screen/ui/DebugWindow.h"
#include "screen/ui/MainWindow.h"
#include "screen/ui/WindowSurface.h"

namespace telvane {
namespace {

class WindowSurfaceTest : public ::testing::Test {
protected:
    MainWindow main;
    DebugWindow debug;
    WindowSurface surface{main, debug};
};

TEST_F(WindowSurfaceTest, EveryControlMapsToItsWidget) {
    // Enum order; "debug:" names a control of the debug window.
    const char* const names[] = {
        "Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9", "Label10",
        "Label11", "Label12", "Label13", "Label14", "Label15", "Label16", "Label17", "Label18", "Label19", "Label20",
        "Label22", "Label23", "Label24", "Label25", "Label26", "Label27", "Label28", "Label29", "Label30",
        "Label31", "Label32", "Label33", "Label34", "Label35", "Label36", "Label37", "Label38", "Label39", "Label40",
        "Label41", "Label42", "Label43", "Label44", "Label45", "Label46",
        "Command1_1", "Command1_2", "Command1_3", "Command1_4", "Command1_5", "Command1_6", "Command1_7",
        "ProgressBar1", "ProgressBar2", "ProgressBar3", "ProgressBar4", "Shape1", "Shape2", "Shape3", "Shape4",
        "ConnectionNotice",
        "debug:Label1", "debug:Label2", "debug:Label3", "debug:Label4", "debug:Label5", "debug:Label6",
        "debug:Label7", "debug:Label8", "debug:Label9", "debug:Label20", "debug:Label21",
    };
    ASSERT_EQ(std::size(names), static_cast<std::size_t>(Ctl::Count));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        QString name = QString::fromUtf8(names[i]);
        const bool onDebug = name.startsWith("debug:");
        name.remove("debug:");
        QWidget* widget = surface.widget(static_cast<Ctl>(i));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName(), name);
        EXPECT_EQ(widget->window(), onDebug ? static_cast<QWidget*>(&debug) : static_cast<QWidget*>(&main));
    }
}

TEST_F(WindowSurfaceTest, TextsRoundTripInUtf8) {
    surface.setText(Ctl::Label30, "Citroën Xsara «WRC» 2°");
    EXPECT_EQ(main.label(30)->text(), QString::fromUtf8("Citroën Xsara «WRC» 2°"));
    EXPECT_EQ(surface.text(Ctl::Label30), "Citroën Xsara «WRC» 2°");

    surface.setText(Ctl::Label28, "<b>Monza</b>");
    EXPECT_EQ(surface.text(Ctl::Label28), "<b>Monza</b>");
    EXPECT_EQ(main.label(28)->textFormat(), Qt::PlainText) << "track names are not markup";

    surface.setText(Ctl::Command1_3, "Pos 3 - 0:Tom & Jerry");
    EXPECT_EQ(main.command1(3)->text(), "Pos 3 - 0:Tom && Jerry") << "shown literally, no shortcut";
    EXPECT_EQ(surface.text(Ctl::Command1_3), "Pos 3 - 0:Tom & Jerry");

    surface.setText(Ctl::ProgressBar3, "8500");
    EXPECT_EQ(main.progressBar(3)->text(), "8500");
    EXPECT_EQ(surface.text(Ctl::ProgressBar3), "8500");

    surface.setText(Ctl::DebugLabel21, "rFactor_Telvane has generated an error in the module Lectures");
    EXPECT_EQ(debug.label(21)->text(), "rFactor_Telvane has generated an error in the module Lectures");
    EXPECT_EQ(surface.text(Ctl::DebugLabel7), ".");
}

TEST_F(WindowSurfaceTest, BackgroundsEnabledVisibleAndBars) {
    surface.setBackground(Ctl::Label18, {0xFF, 0x80, 0x80});
    EXPECT_EQ(main.label(18)->palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x80));
    EXPECT_TRUE(main.label(18)->autoFillBackground());
    surface.setBackground(Ctl::ProgressBar4, {1, 2, 3});
    EXPECT_EQ(main.progressBar(4)->backgroundColor(), QColor(1, 2, 3));

    surface.setEnabled(Ctl::Command1_7, true);
    EXPECT_TRUE(main.command1(7)->isEnabled());
    surface.setEnabled(Ctl::Command1_7, false);
    EXPECT_FALSE(main.command1(7)->isEnabled());

    surface.setVisible(Ctl::Shape4, true);
    EXPECT_FALSE(main.shape(4)->isHidden());
    surface.setVisible(Ctl::Shape4, false);
    EXPECT_TRUE(main.shape(4)->isHidden());

    surface.setBarMaximum(Ctl::ProgressBar3, 8500);
    surface.setBarValue(Ctl::ProgressBar3, 9200);
    EXPECT_EQ(main.progressBar(3)->maximum(), 8500);
    EXPECT_EQ(main.progressBar(3)->value(), 9200);
}

TEST_F(WindowSurfaceTest, RequestsAControlCannotServeThrow) {
    EXPECT_THROW(surface.setBarValue(Ctl::Label2, 1), std::invalid_argument);
    EXPECT_THROW(surface.setBarMaximum(Ctl::Shape1, 1), std::invalid_argument);
    EXPECT_THROW(surface.setText(Ctl::Shape1, "x"), std::invalid_argument);
    EXPECT_THROW(surface.text(Ctl::Shape2), std::invalid_argument);
    EXPECT_THROW(surface.setBackground(Ctl::Command1_1, kHotColor), std::invalid_argument);
    EXPECT_THROW(surface.setText(Ctl::Count, "x"), std::invalid_argument);
}

TEST_F(WindowSurfaceTest, UnchangedWritesLeaveTheWidgetAlone) {
    main.show();
    debug.show();
    struct Case {
        const char* what;
        Ctl control;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"label text", Ctl::Label17, [&] { surface.setText(Ctl::Label17, "92"); }},
        {"button text", Ctl::Command1_3, [&] { surface.setText(Ctl::Command1_3, "Pos 1 - 0:A&B"); }},
        {"bar text", Ctl::ProgressBar4, [&] { surface.setText(Ctl::ProgressBar4, "212"); }},
        {"box colour", Ctl::Label2, [&] { surface.setBackground(Ctl::Label2, kGoodColor); }},
        {"lit button", Ctl::Command1_6, [&] { surface.setEnabled(Ctl::Command1_6, true); }},
        {"mark shown", Ctl::Shape2, [&] { surface.setVisible(Ctl::Shape2, true); }},
        {"bar value", Ctl::ProgressBar1, [&] { surface.setBarValue(Ctl::ProgressBar1, 45.5); }},
        {"bar maximum", Ctl::ProgressBar3, [&] { surface.setBarMaximum(Ctl::ProgressBar3, 8500); }},
        {"debug line", Ctl::DebugLabel3, [&] { surface.setText(Ctl::DebugLabel3, "Benzina: 52,3"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::PaintCounter paints(surface.widget(c.control));
        paints.take();
        c.write();
        EXPECT_GT(paints.take(), 0) << "the first write shows";
        c.write();
        EXPECT_EQ(paints.take(), 0) << "the same write again touches nothing";
    }
}

TEST_F(WindowSurfaceTest, AWriteBackToAnEarlierStateShowsIt) {
    for (const char* text : {"85", "86", "85", ""}) {
        surface.setText(Ctl::Label17, text);
        surface.setText(Ctl::ProgressBar4, text);
        EXPECT_EQ(main.label(17)->text().toStdString(), text);
        EXPECT_EQ(surface.text(Ctl::ProgressBar4), text);
    }
    for (const bool state : {true, false, true, false}) {
        surface.setEnabled(Ctl::Command1_6, state);
        surface.setVisible(Ctl::Shape2, state);
        EXPECT_EQ(surface.widget(Ctl::Command1_6)->isEnabled(), state);
        EXPECT_EQ(surface.widget(Ctl::Shape2)->isHidden(), !state);
    }
}

}  // namespace
}  // namespace telvane
