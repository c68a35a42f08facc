// The program's own timer is held; the benchmark moves the window a pixel before each
// tick, as a drag at a 10 ms refresh does, and times the whole tick on the GUI thread,
// the settings file's writes included.
#include "bench/core/CoreBenches.h"

namespace telvane::bench {

std::optional<Samples> MeasureDrag(RecordPublisher& publisher, std::size_t ticks) {
    QTemporaryDir folder;
    auto app = StartAttachedProgram(folder, "dragged");
    if (!app) return std::nullopt;

    Samples samples;
    samples.reserve(ticks);
    MainWindow& window = app->mainWindow();
    for (std::size_t i = 0; i < ticks; ++i) {
        publisher.PublishNext();
        // Back and forth over a hundred pixels, so the window stays on the screen.
        const int step = (i / 100) % 2 == 0 ? 1 : -1;
        window.move(window.pos() + QPoint(step, 0));
        QCoreApplication::processEvents();
        const Clock::time_point start = Clock::now();
        app->Timer1_Tick();
        samples.push_back(Clock::now() - start);
    }
    return samples;
}

}  // namespace telvane::bench
