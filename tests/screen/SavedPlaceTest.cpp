// The main window's place in the settings file: its size saved with its position in one
// write, a file without a size (an older program's) starting at the design size, a saved
// size taken through the proportion rule, and a place off the screen brought back and
// never saved. The offscreen screen is 800 x 800 px, 12000 x 12000 twips.
#include "tests/support/AppFixture.h"

#include <QApplication>
#include <QScreen>

#include <cmath>

#include "screen/core/WindowPositionSaver.h"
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

    // A window of the design that a user resized to `size`: where the proportion rule
    // takes it.
    static QSize AfterUsersResize(QSize size) {
        MainWindow window;
        window.recordLayout();
        window.show();
        window.resize(size);
        QApplication::processEvents();
        return window.size();
    }

    static QSize DesignSize() {
        MainWindow window;
        window.recordLayout();
        return window.size();
    }
};

TEST_F(SavedPlaceTest, SizeAndPositionAreSavedTogetherOnceSettled) {
    StoreSettings("[Opcions]\nPosFormX=1500\nPosFormY=900\n");
    ASSERT_TRUE(Start());
    MainWindow& window = app->mainWindow();
    const std::string still = StoredBytes(settingsPath);
    TickPastSettling();
    EXPECT_EQ(StoredBytes(settingsPath), still) << "a window at rest writes nothing";

    window.resize(window.width() + 40, window.height());  // a drag of the right edge
    QApplication::processEvents();
    app->Timer1_Tick();
    EXPECT_EQ(StoredBytes(settingsPath), still) << "nothing before the size settled";
    TickPastSettling();
    EXPECT_EQ(Stored("Opcions", "MidaFormX"), Twips(window.width()));
    EXPECT_EQ(Stored("Opcions", "MidaFormY"), Twips(window.height()));
    EXPECT_EQ(Stored("Opcions", "PosFormX"), "1500");
    EXPECT_EQ(Stored("Opcions", "PosFormY"), "900");

    // A move alone writes all four again: the file never holds a place of two moments.
    for (const char* key : {"PosFormX", "PosFormY", "MidaFormX", "MidaFormY"}) HandEdit("Opcions", key, "1");
    window.move(window.pos() + QPoint(2, 3));
    QApplication::processEvents();
    TickPastSettling();
    EXPECT_EQ(Stored("Opcions", "PosFormX"), Twips(window.x()));
    EXPECT_EQ(Stored("Opcions", "PosFormY"), Twips(window.y()));
    EXPECT_EQ(Stored("Opcions", "MidaFormX"), Twips(window.width()));
    EXPECT_EQ(Stored("Opcions", "MidaFormY"), Twips(window.height()));
}

TEST_F(SavedPlaceTest, ASavedSizeIsTakenAsAUsersResizeWouldBe) {
    const QSize design = DesignSize();
    const int roomHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
    struct Case {
        const char* what;
        std::string keys;  // the size keys of the file
        QSize expected;
        // Fits the screen with the frame that showing adds; otherwise, the frame known,
        // the smaller size is saved once it has settled.
        bool writesNothing = true;
    };
    const QSize wider(design.width() * 6 / 5, design.height());
    const Case cases[] = {
        {"none: an older program's file", "", design},
        {"zero", "MidaFormX=0\nMidaFormY=0\n", design},
        {"the design's proportions", "MidaFormX=" + Twips(wider.width()) + "\nMidaFormY=" +
                                         Twips(AfterUsersResize(wider).height()) + "\n",
         AfterUsersResize(wider)},
        {"only wider: the width wins", "MidaFormX=" + Twips(wider.width()) + "\nMidaFormY=" +
                                           Twips(design.height()) + "\n",
         AfterUsersResize(wider)},
        {"beyond the screen", "MidaFormX=90000\nMidaFormY=90000\n", AfterUsersResize({6000, 6000}), false},
        {"below the smallest", "MidaFormX=150\nMidaFormY=150\n", AfterUsersResize({10, 10})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreSettings("[Opcions]\nPosFormX=0\nPosFormY=0\n" + c.keys);
        ASSERT_TRUE(Start());
        DrainEvents();
        MainWindow& window = app->mainWindow();
        EXPECT_EQ(window.size(), c.expected);
        EXPECT_LE(window.frameGeometry().bottom(), roomHeight - 1) << "on the screen";
        // The controls follow the size the window took, as after a user's resize.
        EXPECT_EQ(window.clientArea()->width(), window.width());
        const std::string started = StoredBytes(settingsPath);
        TickPastSettling();
        if (c.writesNothing) EXPECT_EQ(StoredBytes(settingsPath), started) << "taking the saved size writes nothing";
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
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(room.contains(window.frameGeometry())) << window.frameGeometry().width() << "x"
                                                        << window.frameGeometry().height();
    EXPECT_NEAR(double(window.width()) / window.height(), aspect, 0.01);
}

}  // namespace
}  // namespace telvane::testing
