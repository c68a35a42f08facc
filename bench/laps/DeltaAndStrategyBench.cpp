// The live delta asked once a reading against a long lap's trace, with distances in lap
// order and in an order that jumps about (no branch of the search can be guessed); the
// fuel plan recomputed over a long session. Goal: a delta lookup under 1 µs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "screen/laps/FuelStrategy.h"
#include "screen/laps/LapDelta.h"

namespace telvane {
namespace {

constexpr float kLapLength = 7000;  // a long track, traced every 2 m: 3500 points
constexpr float kTraceStep = 2;
constexpr char kDeltaGoal[] = "goal: under 1 us a lookup";

std::vector<TracePoint> LongTrace() {
    std::vector<TracePoint> trace;
    for (float d = kTraceStep; d <= kLapLength; d += kTraceStep) {
        TracePoint p;
        p.Distance = d;
        p.Elapsed = d / 55;
        trace.push_back(p);
    }
    return trace;
}

// Distances spread over the lap in a fixed scrambled order, from a small LCG.
std::vector<float> JumpingDistances(std::size_t count) {
    std::vector<float> distances;
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        x = x * 1664525u + 1013904223u;
        distances.push_back(static_cast<float>(x >> 8) / static_cast<float>(1u << 24) * kLapLength);
    }
    return distances;
}

void BM_DeltaLookupInLapOrder(benchmark::State& state) {
    const LapDelta delta(LongTrace(), kLapLength);
    float distance = 0;
    for (auto _ : state) {
        distance += 1.5f;  // 100 readings a second at 150 m/s
        if (distance > kLapLength) distance = 0;
        benchmark::DoNotOptimize(delta.At(distance, distance / 54));
    }
    state.SetLabel(kDeltaGoal);
}
BENCHMARK(BM_DeltaLookupInLapOrder);

void BM_DeltaLookupJumping(benchmark::State& state) {
    const LapDelta delta(LongTrace(), kLapLength);
    const std::vector<float> distances = JumpingDistances(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        const float distance = distances[i++ & 4095];
        benchmark::DoNotOptimize(delta.At(distance, distance / 54));
    }
    state.SetLabel(kDeltaGoal);
}
BENCHMARK(BM_DeltaLookupJumping);

// Once a lap, on the laps of a long session: 200, every fifth one not green.
void BM_PlanFuel(benchmark::State& state) {
    std::vector<LapRecord> laps(200);
    for (std::size_t i = 0; i < laps.size(); ++i) {
        laps[i].Complete = true;
        laps[i].InLap = i % 5 == 4;
        laps[i].LapTime = 90 + static_cast<double>(i % 7);
        laps[i].FuelUsed = 2.5f + static_cast<float>(i % 3) * 0.1f;
    }
    const FuelLive live{40, 0.3f};
    const FuelStrategyOptions options;
    for (auto _ : state) benchmark::DoNotOptimize(PlanFuel(laps, live, options));
}
BENCHMARK(BM_PlanFuel);

}  // namespace
}  // namespace telvane
