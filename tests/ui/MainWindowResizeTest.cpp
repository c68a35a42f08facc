// The resize rule on the real window: proportions kept in the normal state, scaling
// down to the smallest size and up to the room the screen offers, minimise and restore,
// maximise, and fonts following the client height.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include <cmath>

#include "screen/ui/BarWidget.h"
#include "screen/ui/MainWindow.h"
#include "screen/ui/PictureBox.h"

namespace telvane {
namespace {

// Rounds halves away from zero, so the expected sizes are whole pixels like those Qt reports.
int Round(double v) { return static_cast<int>(std::lround(v)); }

class MainWindowResizeTest : public ::testing::Test {
protected:
    // The layout is recorded before the window is shown, so that later scaling starts from the
    // design geometry. The events are processed so that the resize caused by showing is done
    // before the sizes are read.
    void SetUp() override {
        window.recordLayout();
        window.show();
        QApplication::processEvents();
        outer = window.size();
        design = geometries();
    }

    // The order must stay the same from call to call, since design[i] is matched with the control
    // at index i.
    std::vector<QWidget*> controls() const {
        return {window.label(2),       window.label(14),       window.label(30),  window.command1(3),
                window.progressBar(1), window.progressBar(4), window.shape(3),   window.image1(),
                window.image2(),       window.picture1()};
    }

    std::vector<QRect> geometries() const {
        std::vector<QRect> result;
        for (QWidget* w : controls()) result.push_back(w->geometry());
        return result;
    }

    // Every sampled control at its design geometry scaled to the current client area.
    void expectScaledToClient() const {
        const QSize client = window.clientArea()->size();
        // 648 x 529 is the design client area. The two factors are independent, so this check also
        // holds for a maximised window with another aspect.
        const double sx = client.width() / 648.0, sy = client.height() / 529.0;
        const auto all = controls();
        for (std::size_t i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(all[i]->objectName().toStdString());
            const QRect d = design[i];
            // Position and size are rounded separately, so a right or bottom edge is the sum of
            // two rounded numbers and not a rounded edge.
            EXPECT_EQ(all[i]->geometry(),
                      QRect(Round(d.x() * sx), Round(d.y() * sy), Round(d.width() * sx), Round(d.height() * sy)));
        }
        // Font sizes follow the client height alone and are not rounded. At a height of 529 they
        // are the design sizes again.
        EXPECT_DOUBLE_EQ(window.label(2)->font().pointSizeF(), client.height() * 15.75 / 529);
        EXPECT_DOUBLE_EQ(window.label(14)->font().pointSizeF(), client.height() * 24.0 / 529);
        EXPECT_DOUBLE_EQ(window.command1(3)->font().pointSizeF(), client.height() * 9.75 / 529);
        EXPECT_DOUBLE_EQ(window.progressBar(1)->font().pointSizeF(), client.height() * 8.25 / 529);
    }

    // The window may answer a resize with a further one of its own to keep the proportions.
    // Processing the events lets that settle before anything is checked.
    void resizeTo(int width, int height) {
        window.resize(width, height);
        QApplication::processEvents();
    }

    MainWindow window;
    // The size without the window manager's frame, as QWidget::size() reports it. Each test gets a
    // new fixture and so starts from this size.
    QSize outer;
    std::vector<QRect> design;
};

TEST_F(MainWindowResizeTest, FirstShowKeepsTheDesignLayout) {
    EXPECT_EQ(window.clientArea()->size(), QSize(648, 529));
    EXPECT_EQ(geometries(), design);
}

TEST_F(MainWindowResizeTest, WideningByAFifthKeepsTheAspectAndScalesEverything) {
    // Only the width is asked for; the height has to follow from the aspect.
    resizeTo(Round(outer.width() * 1.2), outer.height());
    EXPECT_EQ(window.width(), Round(outer.width() * 1.2));
    EXPECT_EQ(window.height(), Round(outer.height() * 1.2));
    expectScaledToClient();
}

TEST_F(MainWindowResizeTest, DraggingTheBottomEdgeSetsTheWidthFromTheAspect) {
    resizeTo(outer.width(), outer.height() + 100);
    EXPECT_EQ(window.height(), outer.height() + 100);
    // The width is unchanged, so the height leads. For an outer size of 648 x 548 a height of 648
    // gives 766.
    EXPECT_EQ(window.width(), Round((outer.height() + 100) * double(outer.width()) / outer.height()));
    expectScaledToClient();
}

TEST_F(MainWindowResizeTest, ShrinkingBelowTheDesignSizeScalesDown) {
    resizeTo(Round(outer.width() * 0.75), outer.height());
    EXPECT_EQ(window.width(), Round(outer.width() * 0.75));
    EXPECT_EQ(window.height(), Round(outer.height() * 0.75));
    expectScaledToClient();
    EXPECT_LT(window.label(2)->font().pointSizeF(), 15.75);
}

TEST_F(MainWindowResizeTest, EnlargingThenShrinkingReturnsToTheSmallerScale) {
    resizeTo(Round(outer.width() * 1.2), outer.height());
    // Passes the height the window now has, so that this counts as a change of width alone.
    resizeTo(Round(outer.width() * 0.75), window.height());
    EXPECT_EQ(window.height(), Round(outer.height() * 0.75));
    expectScaledToClient();
}

TEST_F(MainWindowResizeTest, TheWindowStopsAtItsSmallestSizeAndStillScales) {
    // Rounded up, so the smallest size does not fall below three fifths of the design on either
    // axis.
    const QSize smallest(static_cast<int>(std::ceil(outer.width() * 0.6)),
                         static_cast<int>(std::ceil(outer.height() * 0.6)));
    EXPECT_EQ(window.minimumSize(), smallest) << "where window managers stop a drag";
    resizeTo(100, 100);
    EXPECT_EQ(window.size(), smallest);
    expectScaledToClient();
}

// The room is the screen's available area less the window's frame, so the frame's
// bottom edge, and the row of indicators above it, stay on screen.
TEST_F(MainWindowResizeTest, TheProportionRuleNeverGrowsTheWindowPastTheScreensRoom) {
    const QRect room = window.screen()->availableGeometry();
    // Without a frame, the checks below could not tell a rule that allows for it from one that
    // ignores it.
    ASSERT_GT(window.frameGeometry().width(), window.width()) << "the offscreen windows have a frame";
    // Asks in turn for the full width, the full height, and more than the screen offers both ways.
    for (const QSize asked : {QSize(room.width(), outer.height()), QSize(outer.width(), room.height()),
                              QSize(room.width() + 400, room.height() + 400)}) {
        SCOPED_TRACE(std::to_string(asked.width()) + " x " + std::to_string(asked.height()));
        // Returns to the design size first, so that each request is judged from the same kept
        // size.
        resizeTo(outer.width(), outer.height());
        resizeTo(asked.width(), asked.height());
        EXPECT_LE(window.frameGeometry().width(), room.width());
        EXPECT_LE(window.frameGeometry().height(), room.height());
        EXPECT_NEAR(double(window.width()) / window.height(), double(outer.width()) / outer.height(),
                    1.0 / window.height());
        // A rule that refused to grow at all would meet the limits above, so growth is required
        // too.
        EXPECT_GT(window.width(), outer.width()) << "grown as far as the room allows";
        expectScaledToClient();
    }
}

TEST_F(MainWindowResizeTest, MinimisedDoesNothingAndRestoreRecomputes) {
    resizeTo(Round(outer.width() * 1.2), outer.height());
    // Taken at the larger scale, so a restore that fell back to the design layout would not match.
    const auto scaled = geometries();

    window.showMinimized();
    QApplication::processEvents();
    window.label(2)->setGeometry(0, 0, 5, 5);  // would be put back by any rescale
    QApplication::processEvents();
    EXPECT_EQ(window.label(2)->geometry(), QRect(0, 0, 5, 5));

    window.showNormal();
    QApplication::processEvents();
    // The displaced label must be back in its place too, which shows that restoring ran the
    // scaling again.
    EXPECT_EQ(geometries(), scaled);
}

TEST_F(MainWindowResizeTest, MaximisedStretchesUnevenlyAndRestoreReturns) {
    // Both sides are scaled by the same factor, so the size already fits the aspect and the rule
    // has nothing to correct.
    const QSize normal(Round(outer.width() * 1.2), Round(outer.height() * 1.2));
    resizeTo(normal.width(), normal.height());
    const auto scaled = geometries();

    window.showMaximized();
    QApplication::processEvents();
    const QSize client = window.clientArea()->size();
    // Multiplying crosswise compares the two aspects in whole numbers. On a screen with the
    // design's aspect the stretch would be even and the test would prove nothing.
    ASSERT_NE(client.width() * 529, client.height() * 648) << "the offscreen screen should not match the aspect";
    expectScaledToClient();

    window.showNormal();
    QApplication::processEvents();
    // The maximised size must not replace the size kept for the normal state, or the window would
    // come back with other proportions.
    EXPECT_EQ(window.size(), normal);
    EXPECT_EQ(geometries(), scaled);
}

}  // namespace
}  // namespace telvane
