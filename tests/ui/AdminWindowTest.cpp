// The administration window: "Local" selected on load, the options set AdminMode, the
// text box and the "+"/"-" buttons do nothing, and there is no control box.
#include "screen/ui/AdminWindow.h"
#include "screen/ui/Twips.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>

namespace telvane {
namespace {

class AdminWindowTest : public ::testing::Test {
protected:
    // The buttons are found by object name, Option1_0 to Option1_2; another index gives null,
    // which the tests do not check for.
    QRadioButton* option(int index) const {
        return window_.findChild<QRadioButton*>(QStringLiteral("Option1_%1").arg(index));
    }

    std::int16_t adminMode_ = 2;  // as if a previous value lingered
    // Must stay declared after adminMode_: members are initialised in order, and the window sets
    // the mode while it is constructed. The other way round, the initial 2 would overwrite that
    // result.
    AdminWindow window_{adminMode_};
};

TEST_F(AdminWindowTest, LoadSelectsLocal) {
    // Starting from 2 makes this meaningful: the 0 can only have been written by the window.
    EXPECT_EQ(adminMode_, 0);
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_FALSE(option(1)->isChecked());
    EXPECT_FALSE(option(2)->isChecked());
    EXPECT_EQ(option(0)->text(), "Local");
    EXPECT_EQ(option(1)->text(), "Monitor");
    EXPECT_EQ(option(2)->text(), QString::fromUtf8("Forçat"));
    EXPECT_EQ(window_.windowTitle(), "Administrar Telvane");
    EXPECT_EQ(window_.findChild<QLineEdit*>("Text1")->text(), "0");
}

TEST_F(AdminWindowTest, EachOptionSetsItsIndex) {
    // Starts from the loaded option 0 and never repeats an index, so each click really changes the
    // selection.
    for (int index : {1, 2, 0, 2, 1}) {
        SCOPED_TRACE(index);
        option(index)->click();
        EXPECT_EQ(adminMode_, index);
        for (int other = 0; other < 3; ++other) EXPECT_EQ(option(other)->isChecked(), other == index);
    }
}

TEST_F(AdminWindowTest, TextBoxAndPlusMinusChangeNothing) {
    // Option 1 is the middle one, so a slip to either neighbour would show.
    option(1)->click();
    auto* text = window_.findChild<QLineEdit*>("Text1");
    text->insert("42");
    // Read back after typing, because insert() adds at the cursor to whatever the box holds; the
    // buttons must leave exactly this text.
    const QString typed = text->text();
    window_.findChild<QPushButton*>("Command1")->click();
    window_.findChild<QPushButton*>("Command2")->click();
    EXPECT_EQ(adminMode_, 1);
    EXPECT_TRUE(option(1)->isChecked());
    EXPECT_EQ(text->text(), typed);
}

TEST_F(AdminWindowTest, HasNoControlBoxAndKeepsItsDesign) {
    const Qt::WindowFlags flags = window_.windowFlags();
    EXPECT_TRUE(flags & Qt::Window);
    // This hint drops the default title-bar buttons, so only those asked for explicitly appear.
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    const TwipsScale twips = TwipsScale::ForWidget(window_);
    EXPECT_EQ(window_.minimumSize(), twips.toPixels(2745, 1365));
    EXPECT_EQ(window_.maximumSize(), twips.toPixels(2745, 1365));
    EXPECT_EQ(window_.findChild<QGroupBox*>("Frame1")->geometry(), twips.toPixels(120, 120, 1095, 1095));
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(option(index)->parentWidget()->objectName(), "Frame1");
        // Positions count from Frame1, not the window. Rows are 240 twips apart: option 2 starts
        // at 240 + 480 = 720 and ends at 975, inside the frame's 1095.
        EXPECT_EQ(option(index)->geometry(), twips.toPixels(120, 240 + 240 * index, 855, 255));
    }
    const auto* text = window_.findChild<QLineEdit*>("Text1");
    EXPECT_EQ(text->geometry(), twips.toPixels(1560, 240, 855, 315));
    EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(text->font().bold());
    EXPECT_EQ(text->font().family(), "Arial");
    const auto* plus = window_.findChild<QPushButton*>("Command1");
    const auto* minus = window_.findChild<QPushButton*>("Command2");
    EXPECT_EQ(plus->text(), "+");
    EXPECT_EQ(minus->text(), "-");
    EXPECT_EQ(plus->geometry(), twips.toPixels(1560, 720, 375, 375));
    // The plus button ends at 1560 + 375 = 1935, which leaves 105 twips between the two.
    EXPECT_EQ(minus->geometry(), twips.toPixels(2040, 720, 375, 375));
}

}  // namespace
}  // namespace telvane
