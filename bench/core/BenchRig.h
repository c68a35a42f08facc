// What the display-program benchmarks share: display programs in this process with
// settings files of their own, a record that this process publishes as the plugin
// would, and the figures of a set of timings.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen/app/TelvaneApp.h"
#include "shared/NamedMapping.h"
#include "tests/support/OwnResources.h"

namespace telvane::bench {

using Clock = std::chrono::steady_clock;
using Samples = std::vector<std::chrono::nanoseconds>;

// Publishes a driving record into a mapping of this process's own (the environment
// variable that the display programs read is set to its name). Two records take
// turns, so every cycle changes every readout, and each publication carries its own
// number as the track name, so a display program's track readout tells which one it
// shows.
class RecordPublisher {
public:
    RecordPublisher();
    bool ok() const { return writer_.View() != nullptr; }
    // Publishes the next record; returns its number.
    std::uint64_t PublishNext();
    // The number a shown track name carries, if it is one of ours.
    static std::optional<std::uint64_t> NumberShown(const std::string& trackName);

private:
    MappingWriter writer_;
    SharedTelemetryRecord records_[2];
    std::uint64_t published_ = 0;
};

struct ProgramSettings {
    int Mode = 0;  // 0 none, 1 server, 2 client
    std::uint16_t Port = 0;
    int ScanTime = 10;
    bool Dashboard = false;  // on 127.0.0.1, on a port the system picks
};

// A display program started through Main with its own settings file in `folder`. Its
// server listens on 127.0.0.1 only. Null, with a message on the error output, when
// Main refused to start.
std::unique_ptr<TelvaneApp> StartProgram(const QTemporaryDir& folder, const std::string& name,
                                         const ProgramSettings& settings);

// Keeps the program's own timer from ticking again, so the benchmark drives it.
void HoldTimer(TelvaneApp& app);

// A program without connection whose timer is held, attached to the record published in
// this process; null when it did not start or attach.
std::unique_ptr<TelvaneApp> StartAttachedProgram(const QTemporaryDir& folder, const std::string& name);

using testing::FreeLoopbackPort;

inline constexpr int kRunUntilWakeMs = 5;

// Runs the event loop until `done` holds or `deadlineMs` has passed; returns `done()`.
template <class Condition>
bool RunUntil(Condition&& done, int deadlineMs) {
    const auto until = Clock::now() + std::chrono::milliseconds(deadlineMs);
    // processEvents with a time limit returns at once when nothing is pending, and the
    // loop would then spin a core that the program under measurement needs. It sleeps
    // until an event comes instead; the wake-up timer bounds the wait.
    QTimer wakeUp;
    wakeUp.start(kRunUntilWakeMs);
    while (!done() && Clock::now() < until) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

struct Figures {
    double medianMs = 0;
    double p99Ms = 0;
    double maxMs = 0;
    std::size_t count = 0;
};
// Over every sample; the 99th percentile is the sample below which 99 % of them lie.
Figures Summarise(Samples samples);

}  // namespace telvane::bench
