// The main window's place in the settings file: its position alone, saved once settled;
// every start with the design client area whatever the file holds, the saved position
// checked against the design size; and a place off the screen brought back and never
// saved. The offscreen screen is 800 x 800 px, 12000 x 12000 twips.
#include "tests/support/AppFixture.h"

#include <QApplication>
#include <QScreen>

#include "screen/core/WindowPositionSaver.h"
#include "screen/ui/MainWindowDesign.h"
#include "tests/support/WaitFor.h"

namespace telvane::testing {
namespace {

class SavedPlaceTest : public AppFixture {
protected:
    // Ticks until a place that stands still has settled, and once more.
    void TickPastSettling() {
        app->Timer1_Tick();
        clock.now += WindowPositionSaver::kSettleMs;
        app->Timer1_Tick();
    }

    std::string Twips(int pixels) const { return std::to_string(pixels * 15); }

    // The size is never a setting: not under the keys an earlier build wrote it to.
    void ExpectNoSizeStored() const {
        EXPECT_FALSE(Stored("Opcions", "MidaFormX"));
        EXPECT_FALSE(Stored("Opcions", "MidaFormY"));
    }

    static QSize DesignSize() {
        MainWindow window;
        window.recordLayout();
        return window.size();
    }

    static QSize DesignClientArea() { return TwipsScale().toPixels(kDesignClientWidth, kDesignClientHeight); }

    static QRect Room() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(SavedPlaceTest, OnlyThePositionIsSavedOnceSettled) {
    // Room on the right and below for the window to grow on the screen.
    StoreSettings("[Opcions]\nPosFormX=300\nPosFormY=450\n");
    ASSERT_TRUE(Start());
    MainWindow& window = app->mainWindow();
    const std::string still = StoredBytes(settingsPath);
    TickPastSettling();
    EXPECT_EQ(StoredBytes(settingsPath), still) << "a window at rest writes nothing";

    window.resize(window.width() + 40, window.height());  // a drag of the right edge
    QApplication::processEvents();
    ASSERT_NE(window.size(), DesignSize());
    TickPastSettling();
    EXPECT_EQ(StoredBytes(settingsPath), still) << "a resize alone writes nothing";

    window.move(window.pos() + QPoint(2, 3));
    QApplication::processEvents();
    app->Timer1_Tick();
    EXPECT_EQ(StoredBytes(settingsPath), still) << "nothing before the position settled";
    TickPastSettling();
    EXPECT_EQ(Stored("Opcions", "PosFormX"), Twips(window.x()));
    EXPECT_EQ(Stored("Opcions", "PosFormY"), Twips(window.y()));
    ExpectNoSizeStored();

    // Moved and closed before it settled: the close writes the position alone.
    window.move(window.pos() - QPoint(10, 0));
    QApplication::processEvents();
    window.close();
    EXPECT_EQ(Stored("Opcions", "PosFormX"), Twips(window.x()));
    ExpectNoSizeStored();
}

TEST_F(SavedPlaceTest, EveryStartHasTheDesignClientArea) {
    const QSize design = DesignSize();
    struct Case {
        const char* what;
        std::string keys;  // beside the position
    };
    const Case cases[] = {
        {"no size", ""},
        // As an earlier build left them: read by nobody, written by nobody.
        {"a larger size under the old keys", "MidaFormX=10500\nMidaFormY=9000\n"},
        {"a smaller size under the old keys", "MidaFormX=6000\nMidaFormY=5000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreSettings("[Opcions]\nPosFormX=0\nPosFormY=0\n" + c.keys);
        ASSERT_TRUE(Start());
        DrainEvents();
        MainWindow& window = app->mainWindow();
        EXPECT_EQ(window.size(), design);
        EXPECT_EQ(window.clientArea()->size(), DesignClientArea());
        const std::string started = StoredBytes(settingsPath);
        TickPastSettling();
        EXPECT_EQ(StoredBytes(settingsPath), started) << "starting writes nothing";
    }

    // Resized in one run, the next starts at the saved position with the design size.
    StoreSettings("[Opcions]\nPosFormX=1500\nPosFormY=900\n");
    ASSERT_TRUE(Start());
    app->mainWindow().resize(design.width() + 40, design.height());
    app->mainWindow().move(50, 70);
    DrainEvents();
    ASSERT_NE(app->mainWindow().size(), design);
    app->mainWindow().close();
    ASSERT_TRUE(Start());
    DrainEvents();
    EXPECT_EQ(app->mainWindow().pos(), QPoint(50, 70));
    EXPECT_EQ(app->mainWindow().size(), design);
    ExpectNoSizeStored();
}

TEST_F(SavedPlaceTest, TheSavedPositionIsCheckedWithTheDesignSize) {
    const QSize design = DesignSize();
    const QRect room = Room();
    const QPoint corner(room.right() + 1 - design.width(), room.bottom() + 1 - design.height());
    // A size under the old keys that would not fit at the corner: it must not count.
    const std::string staleSize = "MidaFormX=" + Twips(design.width() + 60) + "\nMidaFormY=" +
                                  Twips(design.height() + 50) + "\n";
    struct Case {
        const char* what;
        QPoint saved, expected;
    };
    const Case cases[] = {
        {"touching the right and bottom edges", corner, corner},
        {"a pixel beyond the right edge", corner + QPoint(1, 0), room.topLeft()},
        {"a pixel beyond the bottom edge", corner + QPoint(0, 1), room.topLeft()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreSettings("[Opcions]\nPosFormX=" + Twips(c.saved.x()) + "\nPosFormY=" + Twips(c.saved.y()) + "\n" +
                      staleSize);
        ASSERT_TRUE(Start());
        // Before the event loop: the frame that showing adds is not known to the check,
        // and the correction on the screens comes later.
        EXPECT_EQ(app->mainWindow().pos(), c.expected);
        EXPECT_EQ(app->mainWindow().size(), design);
    }
}

TEST_F(SavedPlaceTest, AWindowPushedOffTheScreenIsBroughtBackAndItsPlaceThereNeverSaved) {
    StoreSettings("[Opcions]\nPosFormX=1500\nPosFormY=900\n");
    ASSERT_TRUE(Start());
    MainWindow& window = app->mainWindow();
    const std::string still = StoredBytes(settingsPath);

    // As openbox does on an enlarge: the title bar above the top. The ticks come before
    // the correction has run, and past the settling time.
    window.move(window.x() - 1, -20);
    TickPastSettling();
    EXPECT_EQ(StoredBytes(settingsPath), still) << "a place off the screen is not saved";
    EXPECT_EQ(window.pos(), QPoint(99, -20)) << "still waiting for the event loop";

    DrainEvents();
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(99, 0)) << "moved the least, down onto the screen";
    TickPastSettling();
    EXPECT_EQ(Stored("Opcions", "PosFormX"), Twips(99));
    EXPECT_EQ(Stored("Opcions", "PosFormY"), "0");
    ExpectNoSizeStored();

    // Beyond the right and bottom edges, then closed before the correction: the last
    // place on the screen stays.
    const std::string onScreen = StoredBytes(settingsPath);
    window.move(700, 700);
    window.close();
    EXPECT_EQ(StoredBytes(settingsPath), onScreen);
    EXPECT_EQ(quitCalls, 1);
}

TEST_F(SavedPlaceTest, AWindowLargerThanTheScreenEndsWithinItWithItsProportions) {
    ASSERT_TRUE(Start());
    MainWindow& window = app->mainWindow();
    const double aspect = double(window.width()) / window.height();
    // Maximised and back, say, with a window manager that gave it more than the room.
    window.setGeometry(-30, -30, 900, 900);
    DrainEvents();
    const QRect room = Room();
    EXPECT_TRUE(room.contains(window.frameGeometry())) << window.frameGeometry().width() << "x"
                                                        << window.frameGeometry().height();
    EXPECT_NEAR(double(window.width()) / window.height(), aspect, 0.01);

    // The shrunk size is this run's only.
    window.close();
    ExpectNoSizeStored();
    ASSERT_TRUE(Start());
    DrainEvents();
    EXPECT_EQ(app->mainWindow().size(), DesignSize());
}

}  // namespace
}  // namespace telvane::testing
