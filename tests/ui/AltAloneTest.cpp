// Alt pressed and released on its own puts the keyboard on the menu bar, as on Windows,
// on every desktop: the first menu is marked without opening, the arrows and Enter take
// it from there, and Esc or Alt again leave it. Alt used with another key is no such
// press. Keys go to the active window, as a user's do.
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "screen/ui/MainWindow.h"

namespace telvane {
namespace {

class AltAloneTest : public ::testing::Test {
public:
    void SetUp() override {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void PressAndReleaseAlt() {
        QTest::keyPress(&window, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(&window, Qt::Key_Alt);
    }
    QMenuBar& bar() const { return *window.menuBar(); }
    QMenu* menu(MenuItem item) const { return window.menuAction(item)->menu(); }

    MainWindow window;
};

TEST_F(AltAloneTest, MarksTheFirstMenuWithoutOpeningItAndTheArrowsMoveOn) {
    const QRect first = bar().actionGeometry(window.menuAction(MenuItem::Archivo));
    const QImage unmarked = bar().grab().toImage().copy(first);

    PressAndReleaseAlt();
    EXPECT_TRUE(bar().hasFocus());
    EXPECT_EQ(bar().activeAction(), window.menuAction(MenuItem::Archivo));
    EXPECT_FALSE(menu(MenuItem::Archivo)->isVisible());
    EXPECT_TRUE(bar().grab().toImage().copy(first) != unmarked) << "the item the keyboard is on is marked";

    QTest::keyClick(&bar(), Qt::Key_Right);
    EXPECT_EQ(bar().activeAction(), window.menuAction(MenuItem::Opciones));
    EXPECT_TRUE(bar().grab().toImage().copy(first) == unmarked) << "the mark moves on";
    QTest::keyClick(&bar(), Qt::Key_Down);
    EXPECT_TRUE(menu(MenuItem::Opciones)->isVisible());
    menu(MenuItem::Opciones)->hide();
}

TEST_F(AltAloneTest, EscapeOrAltAgainLeavesTheMenuBar) {
    const struct {
        const char* what;
        std::function<void(AltAloneTest&)> leave;
    } ways[] = {
        {"Esc", [](AltAloneTest& t) { QTest::keyClick(&t.bar(), Qt::Key_Escape); }},
        {"Alt again", [](AltAloneTest& t) {
             QTest::keyPress(&t.bar(), Qt::Key_Alt, Qt::AltModifier);
             QTest::keyRelease(&t.bar(), Qt::Key_Alt);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        PressAndReleaseAlt();
        ASSERT_EQ(bar().activeAction(), window.menuAction(MenuItem::Archivo));
        way.leave(*this);
        EXPECT_EQ(bar().activeAction(), nullptr);
        QTest::keyClick(&bar(), Qt::Key_Down);
        EXPECT_FALSE(menu(MenuItem::Archivo)->isVisible()) << "the keyboard has left the bar";
    }
}

TEST_F(AltAloneTest, AltWithAnotherKeyIsNoPressOfItsOwn) {
    QTest::keyPress(&window, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(&window, Qt::Key_Tab, Qt::AltModifier);
    QTest::keyRelease(&window, Qt::Key_Alt);
    EXPECT_FALSE(bar().hasFocus());
    EXPECT_EQ(bar().activeAction(), nullptr);
}

}  // namespace
}  // namespace telvane
