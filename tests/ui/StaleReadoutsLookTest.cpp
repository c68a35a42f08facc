// Readouts that are not current, as the main window draws them: greyed out, with the
// status line, the connection label and the notice as bright as ever, and nothing
// repainted while the state stays as it is.
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include <algorithm>

#include "screen/ui/BarWidget.h"
#include "screen/ui/FontSubstitutions.h"
#include "screen/ui/MainWindow.h"
#include "screen/ui/PictureBox.h"
#include "tests/ui/PaintCounter.h"

namespace telvane {
namespace {

class StaleReadoutsLookTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallFontSubstitutions(); }

    StaleReadoutsLookTest() {
        window.show();
        window.label(1)->setText("rFactor NOT RUNNING");
        window.label(15)->setText("LISTENING");
        window.label(17)->setText("90");
        window.connectionNotice()->setText("Why");
        window.connectionNotice()->show();
        window.progressBar(3)->setValue(window.progressBar(3)->maximum());
    }

    // The control's place as the window draws it, with whatever lies over it.
    QImage Shown(const QWidget* control) const {
        return window.clientArea()->grab().toImage().copy(control->geometry());
    }
    static double Brightness(const QImage& image) {
        double sum = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) sum += image.pixelColor(x, y).valueF();
        }
        return sum / (image.width() * image.height());
    }
    // Of its brightest pixels: the text's, where it has one.
    static double Brightest(const QImage& image) {
        double most = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) most = std::max(most, double(image.pixelColor(x, y).valueF()));
        }
        return most;
    }

    MainWindow window;
};

TEST_F(StaleReadoutsLookTest, GreysOutTheReadoutsButNotWhatSaysWhy) {
    const QWidget* readouts[] = {window.label(17), window.progressBar(3), window.label(2)};
    const QWidget* telling[] = {window.label(1), window.label(15), window.connectionNotice()};
    std::vector<QImage> live;
    for (const QWidget* w : readouts) live.push_back(Shown(w));
    std::vector<QImage> tellingLive;
    for (const QWidget* w : telling) tellingLive.push_back(Shown(w));

    window.setReadoutsStale(true);
    EXPECT_TRUE(window.readoutsStale());
    for (std::size_t i = 0; i < std::size(readouts); ++i) {
        SCOPED_TRACE(readouts[i]->objectName().toStdString());
        ASSERT_GT(Brightness(live[i]), 0.3) << "a bright readout to start with";
        EXPECT_LT(Brightness(Shown(readouts[i])), Brightness(live[i]) / 2);
    }
    for (std::size_t i = 0; i < std::size(telling); ++i) {
        // The logo's lower edge under the connection label is greyed with the rest.
        ASSERT_GT(Brightest(tellingLive[i]), 0.5) << "some text to see";
        EXPECT_EQ(Brightest(Shown(telling[i])), Brightest(tellingLive[i])) << telling[i]->objectName().toStdString();
    }

    window.setReadoutsStale(false);
    EXPECT_FALSE(window.readoutsStale());
    for (std::size_t i = 0; i < std::size(readouts); ++i) EXPECT_TRUE(Shown(readouts[i]) == live[i]);
}

// The greyed-out window is Qt's opacity effect's at the same opacity, pixel for pixel, with
// a background picture, at the design size and enlarged: only its cache is left out.
TEST_F(StaleReadoutsLookTest, IsQtsOpacityEffectPixelForPixel) {
    QImage background(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < background.height(); ++y) {
        for (int x = 0; x < background.width(); ++x) background.setPixel(x, y, qRgb(4 * x, 5 * y, 200 - 3 * x));
    }
    window.image2()->setPicture(background);
    window.recordLayout();
    const QSize design = window.size();
    for (const QSize size : {design, design * 2}) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        window.resize(size);
        window.setReadoutsStale(true);
        const QImage dimmed = window.clientArea()->grab().toImage();

        std::vector<QWidget*> dimmedControls;
        for (QWidget* control : window.clientArea()->findChildren<QWidget*>()) {
            if (control->graphicsEffect() == nullptr) continue;
            auto* qtEffect = new QGraphicsOpacityEffect(control);
            qtEffect->setOpacity(0.35);
            control->setGraphicsEffect(qtEffect);
            dimmedControls.push_back(control);
        }
        ASSERT_GT(dimmedControls.size(), 50u);
        EXPECT_TRUE(window.clientArea()->grab().toImage() == dimmed);
        window.setReadoutsStale(false);
        for (const QWidget* control : dimmedControls) EXPECT_EQ(control->graphicsEffect(), nullptr);
    }
}

// The window's rule: a control whose look does not change is not touched.
TEST_F(StaleReadoutsLookTest, RepaintsOnlyWhenTheStateFlips) {
    test::PaintCounter readout(window.label(17));
    readout.take();
    const struct {
        bool stale;
        bool repaints;
    } steps[] = {{false, false}, {true, true}, {true, false}, {true, false}, {false, true}, {false, false}};
    for (const auto& step : steps) {
        window.setReadoutsStale(step.stale);
        EXPECT_EQ(readout.take() > 0, step.repaints) << "stale " << step.stale;
    }
}

}  // namespace
}  // namespace telvane
