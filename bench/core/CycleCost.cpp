// The program's own timer is held and the benchmark calls Lectures itself, letting
// the event loop repaint between cycles as it would between ticks.
#include "bench/core/CoreBenches.h"

namespace telvane::bench {

std::optional<CycleSamples> MeasureCycle(RecordPublisher& publisher, std::size_t cycles) {
    QTemporaryDir folder;
    auto app = StartAttachedProgram(folder, "local");
    if (!app) return std::nullopt;

    CycleSamples samples;
    samples.cycle.reserve(cycles);
    samples.repaint.reserve(cycles);
    for (std::size_t i = 0; i < cycles; ++i) {
        publisher.PublishNext();
        const Clock::time_point start = Clock::now();
        app->Lectures();
        const Clock::time_point written = Clock::now();
        QCoreApplication::processEvents();
        const Clock::time_point painted = Clock::now();
        samples.cycle.push_back(written - start);
        samples.repaint.push_back(painted - written);
    }
    return samples;
}

}  // namespace telvane::bench
