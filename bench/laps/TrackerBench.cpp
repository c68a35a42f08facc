// Costs of lap accounting on the panel's tick: one sample fed to the tracker, lap after
// lap of a clean drive, and one record turned into a sample.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "screen/laps/LapTracker.h"
#include "screen/laps/RecordSampler.h"
#include "tests/laps/LapScript.h"

namespace telvane {
namespace {

using testing::Stretch;

// Ten laps of 4 km, a sample every 10 m: the ticks between lines and the lines themselves.
std::vector<LapSample> TenLaps() {
    std::vector<Stretch> script;
    float fuel = 90;
    for (std::int16_t lap = 0; lap < 10; ++lap) {
        script.push_back({.lap = lap, .from = 0, .to = 4000, .fuelFrom = fuel, .fuelTo = fuel - 3.2f, .samples = 400});
        fuel -= 3.2f;
    }
    return testing::Samples(script);
}

void BM_LapTrackerFeed(benchmark::State& state) {
    std::vector<LapSample> samples = TenLaps();
    const std::uint32_t span = samples.back().AtMs - samples.front().AtMs + 100;
    LapTracker tracker;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tracker.Feed(samples[i]));
        if (++i == samples.size()) {
            // The drive goes on: ten laps and their time later, not a new session.
            i = 0;
            for (LapSample& s : samples) {
                s.LapCount = static_cast<std::int16_t>(s.LapCount + 10);
                s.LapStartTime += 1000;
                s.AtMs += span;
            }
        }
    }
}
BENCHMARK(BM_LapTrackerFeed);

void BM_RecordSamplerSample(benchmark::State& state) {
    SharedTelemetryRecord record;
    std::memset(&record, 0, sizeof record);
    std::strcpy(record.TrackName, "Aut\xF3" "dromo Sierra Verde");
    std::strcpy(record.VehicleName, "Formula Renault");
    std::strcpy(record.DriverName, "Ann");
    record.InRealtime = 1;
    RecordSampler sampler;
    std::uint32_t at = 0;
    for (auto _ : state) {
        record.CarPosition[0] += 1;
        benchmark::DoNotOptimize(sampler.Sample(record, at += 11, 0));
    }
}
BENCHMARK(BM_RecordSamplerSample);

}  // namespace
}  // namespace telvane
