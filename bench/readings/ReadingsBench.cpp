// Costs of one reading: record to Reading with the imperial conversion, the frame's
// build and parse, and a whole Lectures cycle against a surface that does nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "screen/readings/ReadingFromRecord.h"
#include "screen/readings/ReadingsCycle.h"
#include "screen/readings/TelemetryFrame.h"
#include "screen/readings/Units.h"
#include "tests/support/DrivingRecord.h"

namespace telvane {
namespace {

using testing::DrivingRecord;

void BM_ReadingFromRecordAndImperial(benchmark::State& state) {
    const SharedTelemetryRecord record = DrivingRecord();
    for (auto _ : state) {
        Reading r = ReadingFromRecord(record);
        ConvertToImperial(r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ReadingFromRecordAndImperial);

void BM_FrameBuildAndParse(benchmark::State& state) {
    const Reading sent = ReadingFromRecord(DrivingRecord());
    for (auto _ : state) {
        const std::string frame = BuildFrame(sent, 4, "rFactor running", ',');
        const FrameSlots slots = SplitFrameBody(std::string_view(frame).substr(7));
        Reading got;
        std::int16_t position = 0;
        ReadFrameFields(slots, got, position);
        benchmark::DoNotOptimize(got);
    }
}
BENCHMARK(BM_FrameBuildAndParse);

class NoSurface final : public ControlSurface {
public:
    void setText(Ctl, std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
    std::string text(Ctl) const override { return "rFactor running"; }
    void setBackground(Ctl, Rgb) override {}
    void setEnabled(Ctl, bool) override {}
    void setVisible(Ctl, bool) override {}
    void setBarMaximum(Ctl, double) override {}
    void setBarValue(Ctl, double) override {}
};

class NoReporter final : public ErrorReporter {
public:
    void ReportError(std::string_view, std::string_view) noexcept override {}
};

class ZeroClock final : public TickClock {
public:
    std::uint32_t TickCount() const override { return 0; }
};

// Arg 0: local mode; 1: server relaying every cycle; 2: client parsing a frame.
void BM_Lectures(benchmark::State& state) {
    const auto mode = static_cast<ConnectionMode>(state.range(0));
    Settings settings;
    settings.ConnectionMode = mode;
    settings.DebugMode = true;
    ConnectionFlags flags;
    flags.ClientConnected = true;
    flags.ServerConnected = true;
    LanguageTexts texts;
    UnitState units;
    ApplyUnitSystem(units, settings.UnitSystem, settings.Thresholds);
    const std::int16_t adminMode = 0;
    NoSurface surface;
    NoReporter reporter;
    ZeroClock clock;
    const SharedTelemetryRecord record = DrivingRecord();
    const std::string body =
        BuildFrame(ReadingFromRecord(record), 0, "rFactor running", ',').substr(7);
    ReadingsCycle cycle(ReadingsCycleDeps{
        settings, flags, texts, units, adminMode, surface, reporter, clock, ',',
        [&record]() -> const SharedTelemetryRecord& { return record; },
        [](std::string_view frame) { benchmark::DoNotOptimize(frame.data()); },
        [](const Reading&) { return LapFuelFigures{3.2f, 52.3f, 4}; }});
    for (auto _ : state) {
        flags.ReadyToSend = true;
        if (mode == ConnectionMode::Client) cycle.receivedBody() = body;
        cycle.Lectures();
    }
}
BENCHMARK(BM_Lectures)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
}  // namespace telvane
