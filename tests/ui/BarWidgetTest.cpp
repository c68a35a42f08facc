// The hand-drawn bar: how much of it fills, which way, and what it paints.
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "PaintCounter.h"
#include "screen/ui/BarWidget.h"

namespace telvane {
namespace {

const QColor kBar(0xC0, 0x00, 0x00);
const QColor kBack(0x10, 0x20, 0x30);
const QColor kTextBack(0x00, 0x00, 0xFF);

TEST(BarWidgetTest, FillFractionClamps) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value, minimum, maximum, expected;
    };
    const Case cases[] = {
        {50, 0, 100, 0.5},   {0, 0, 100, 0},      {100, 0, 100, 1},       {150, 0, 100, 1},
        {-5, 0, 100, 0},     {0.001, 0, 100, 1e-5}, {5000, 0, 10000, 0.5}, {nan, 0, 100, 0},
        {9200, 0, 8500, 1},  {10, 10, 10, 1},     {5, 10, 10, 0},         {3, 0, -1, 1},
        {50, 0, nan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.minimum << ".." << c.maximum);
        EXPECT_DOUBLE_EQ(BarFillFraction(c.value, c.minimum, c.maximum), c.expected);
    }
}

class BarPaintTest : public ::testing::Test {
protected:
    static BarWidget* Make(Qt::Orientation orientation, QSize size, double value) {
        auto* bar = new BarWidget(orientation);
        bar->resize(size);
        bar->setMaximum(100);
        bar->setValue(value);
        bar->setBarColor(kBar);
        bar->setBackgroundColor(kBack);
        bar->setTextBackgroundColor(kTextBack);
        return bar;
    }

    static QImage Paint(BarWidget& bar) { return bar.grab().toImage(); }
};

TEST_F(BarPaintTest, HorizontalFillsFromTheLeftAndVerticalFromTheBottom) {
    struct Probe {
        QPoint at;
        QColor colour;
    };
    struct Case {
        Qt::Orientation orientation;
        QSize size;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {Qt::Horizontal, {200, 20}, {{{2, 10}, kBar}, {{48, 10}, kBar}, {{52, 10}, kBack}, {{197, 10}, kBack}}},
        {Qt::Vertical, {20, 200}, {{{10, 197}, kBar}, {{10, 152}, kBar}, {{10, 148}, kBack}, {{10, 2}, kBack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation == Qt::Horizontal ? "horizontal" : "vertical");
        std::unique_ptr<BarWidget> bar(Make(c.orientation, c.size, 25));
        const QImage image = Paint(*bar);
        for (const Probe& p : c.probes) EXPECT_EQ(image.pixelColor(p.at), p.colour) << p.at.x() << "," << p.at.y();
    }
}

TEST_F(BarPaintTest, OutOfRangeValuesPaintEmptyOrFull) {
    for (const auto& [value, corner] : {std::pair{150.0, kBar}, std::pair{-20.0, kBack}}) {
        SCOPED_TRACE(value);
        std::unique_ptr<BarWidget> bar(Make(Qt::Horizontal, {200, 20}, value));
        const QImage image = Paint(*bar);
        EXPECT_EQ(image.pixelColor(0, 0), corner);
        EXPECT_EQ(image.pixelColor(199, 19), corner);
    }
}

TEST_F(BarPaintTest, TextSitsOnItsOwnBackgroundInTheCentre) {
    std::unique_ptr<BarWidget> bar(Make(Qt::Horizontal, {200, 40}, 0));
    auto countTextBackground = [&] {
        const QImage image = Paint(*bar);
        int count = 0, leftmost = image.width(), rightmost = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) != kTextBack) continue;
                ++count;
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
        return std::tuple{count, leftmost, rightmost};
    };
    EXPECT_EQ(std::get<0>(countTextBackground()), 0) << "no text, no text background";

    bar->setText("8500");
    const auto [count, leftmost, rightmost] = countTextBackground();
    EXPECT_GT(count, 0);
    EXPECT_GT(leftmost, 40);
    EXPECT_LT(rightmost, 160);
    EXPECT_NEAR((leftmost + rightmost) / 2.0, 100, 3);
}

TEST_F(BarPaintTest, RepaintsOnlyWhenSomethingChanges) {
    std::unique_ptr<BarWidget> bar(Make(Qt::Horizontal, {200, 20}, 10));
    bar->show();
    test::PaintCounter paints(bar.get());
    paints.take();

    bar->setValue(10);
    bar->setMaximum(100);
    bar->setText("");
    bar->setBarColor(kBar);
    EXPECT_EQ(paints.take(), 0);

    bar->setValue(11);
    EXPECT_EQ(paints.take(), 1);
    bar->setValue(11.2);  // 22.4 of 200 pixels: the fill keeps its 22
    EXPECT_EQ(paints.take(), 0);
    EXPECT_EQ(bar->value(), 11.2);
    bar->setText("11");
    EXPECT_EQ(paints.take(), 1);
}

// A bar repaints only what a change moves over; what the screen then holds must be what a
// whole repaint draws, whichever way it fills and however its value and text go.
TEST_F(BarPaintTest, PartialRepaintsLeaveWhatAWholeRepaintDraws) {
    struct Step {
        double value;
        const char* text;
    };
    const Step steps[] = {{10, "10"}, {80, "8000"}, {35, "350"}, {35, "1"}, {100, "10000"}, {0, ""}, {60, "60"}};
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        SCOPED_TRACE(orientation == Qt::Horizontal ? "horizontal" : "vertical");
        const QSize size = orientation == Qt::Horizontal ? QSize(200, 30) : QSize(30, 200);
        std::unique_ptr<BarWidget> bar(Make(orientation, size, 50));
        bar->setText("50");
        bar->show();
        QApplication::processEvents();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.text);
            bar->setValue(step.value);
            bar->setText(step.text);
            QApplication::processEvents();
            const QImage shown = bar->screen()->grabWindow(bar->winId()).toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_TRUE(shown == Paint(*bar).convertToFormat(QImage::Format_RGB32));
        }
    }
}

}  // namespace
}  // namespace telvane
