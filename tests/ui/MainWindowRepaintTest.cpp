// What a changed readout repaints on the real window: itself, not what lies beneath it.
// A value box and a bar are opaque; were they drawn as see-through (as any widget with a
// graphics effect is, even a disabled one), each change would repaint the background,
// the car picture and the lights under it as well, many times a second.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "PaintCounter.h"
#include "screen/ui/BarWidget.h"
#include "screen/ui/MainWindow.h"
#include "screen/ui/PictureBox.h"

namespace telvane {
namespace {

class MainWindowRepaintTest : public ::testing::Test {
protected:
    MainWindowRepaintTest() {
        window.show();
        QApplication::processEvents();
    }

    MainWindow window;
};

TEST_F(MainWindowRepaintTest, AChangedValueBoxOrBarRepaintsNothingBeneathIt) {
    const struct Case {
        const char* name;
        bool staleBefore;  // the readouts were stale and are current again
        std::function<void(MainWindow&)> change;
        QWidget* changed;
    } cases[] = {
        {"water box", false, [](MainWindow& w) { w.label(17)->setText("91"); }, window.label(17)},
        {"rpm bar", false, [](MainWindow& w) { w.progressBar(3)->setValue(w.progressBar(3)->maximum() / 2); },
         window.progressBar(3)},
        {"speed bar", false, [](MainWindow& w) { w.progressBar(4)->setValue(w.progressBar(4)->maximum() / 3); },
         window.progressBar(4)},
        {"rpm bar after stale readouts", true, [](MainWindow& w) { w.progressBar(3)->setValue(1234); },
         window.progressBar(3)},
    };
    // Beneath them: the background, the car, and the lights the rpm bar's lower edge touches.
    const std::vector<QWidget*> beneath = {window.clientArea(), window.image1(),   window.command1(3),
                                           window.command1(4),  window.command1(5), window.command1(6)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.staleBefore) {
            window.setReadoutsStale(true);
            QApplication::processEvents();
            window.setReadoutsStale(false);
        }
        test::PaintCounter changed(c.changed);
        std::vector<std::unique_ptr<test::PaintCounter>> counters;
        for (QWidget* widget : beneath) counters.push_back(std::make_unique<test::PaintCounter>(widget));
        changed.take();
        for (auto& counter : counters) counter->take();

        c.change(window);

        EXPECT_GT(changed.take(), 0) << "the change is drawn";
        for (std::size_t i = 0; i < beneath.size(); ++i) {
            EXPECT_EQ(counters[i]->take(), 0) << beneath[i]->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace telvane
