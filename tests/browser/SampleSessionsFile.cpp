// Writes a session file for the history pages' browser tests and pictures:
//
//   telvane_sample_sessions FILE
//
// Three sessions on a 4 km track: the newest with eight laps (an out lap, green laps, an
// in lap and an incomplete one), each complete lap with a trace of a car that brakes
// into four corners; tyres warm, wear and pressures rise lap by lap.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "screen/history/SessionDatabase.h"

namespace {

using namespace telvane;

constexpr float kLapMetres = 4000;
constexpr int kCorners = 4;

// The car's speed along the lap: slow at each corner, quick between; `pace` above 1 is
// a slower lap.
float SpeedAt(float distance, float pace) {
    const double phase = 2 * std::numbers::pi * kCorners * distance / kLapMetres;
    return static_cast<float>((190 + 95 * std::cos(phase)) / pace);
}

std::vector<TracePoint> Trace(float pace, float wobble) {
    std::vector<TracePoint> trace;
    double elapsed = 0;
    float before = SpeedAt(0, pace);
    for (float d = 0; d <= kLapMetres; d += 4) {
        TracePoint p;
        p.Distance = d;
        p.SpeedKmh = SpeedAt(d, pace);
        elapsed += d > 0 ? 4 / (p.SpeedKmh / 3.6) : 0;
        p.Elapsed = static_cast<float>(elapsed);
        const float change = p.SpeedKmh - before;
        before = p.SpeedKmh;
        p.Throttle = change >= 0 ? std::min(1.0f, 0.6f + change) : 0;
        p.Brake = change < 0 ? std::min(1.0f, -change * 0.8f) : 0;
        p.Gear = static_cast<std::int8_t>(std::clamp(1 + static_cast<int>(p.SpeedKmh / 50), 1, 6));
        p.EngineRpm = 3500 + std::fmod(p.SpeedKmh * 60, 4500);
        p.Steering = static_cast<float>(std::sin(2 * std::numbers::pi * kCorners * d / kLapMetres + wobble) *
                                        (1 - p.SpeedKmh / 300));
        trace.push_back(p);
    }
    return trace;
}

LapRecord Lap(int number, float pace, bool complete, float fuel) {
    LapRecord lap;
    lap.Number = number;
    lap.Complete = complete;
    lap.OutLap = number == 1;
    lap.InLap = number == 7;
    lap.Trace = Trace(pace, 0.1f * static_cast<float>(number));
    lap.LapTime = lap.Trace.back().Elapsed;
    lap.FuelStart = fuel;
    lap.FuelUsed = 2.6f + 0.05f * static_cast<float>(number % 3) + (lap.OutLap ? 0.3f : 0);
    lap.FuelEnd = fuel - lap.FuelUsed;
    const auto n = static_cast<float>(number);
    for (std::size_t w = 0; w < kLapWheels; ++w) {
        const auto front = w < 2 ? 1.0f : 0.0f;
        lap.TyreTempAverage[w] = 70 + 14 * (1 - std::exp(-n / 2)) + 3 * front + static_cast<float>(w % 2);
        lap.TyrePressureAverage[w] = 172 + 1.6f * n + 2 * front;
        lap.TyreWearEnd[w] = 1 - 0.012f * n * (1 + 0.3f * front);
        lap.BrakeTempAverage[w] = 380 + 25 * (1 - std::exp(-n / 2)) + 60 * front;
    }
    lap.TopSpeedKmh = 285 / pace;
    if (!complete) lap.Trace.clear();
    return lap;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: telvane_sample_sessions FILE\n");
        return 2;
    }
    try {
        SessionDatabase database(argv[1]);
        const std::int64_t older = database.AddSession({1767250800000, "Circuit Test 4 km", "Élan 2.0", "Núria Puig", 5});
        database.AddLap(older, Lap(1, 1.04f, true, 60));
        database.AddLap(older, Lap(2, 0.995f, true, 57));  // the car's best on the track
        database.AddSession({1767258000000, "Monza", "Élan 2.0", "Núria Puig", 5});
        const std::int64_t newest = database.AddSession({1767337200000, "Circuit Test 4 km", "Élan 2.0", "Núria Puig", 5});
        const float paces[] = {1.06f, 1.02f, 1.01f, 1.0f, 1.012f, 1.004f, 1.03f, 1.1f};
        float fuel = 70;
        for (int number = 1; number <= 8; ++number) {
            const LapRecord lap = Lap(number, paces[number - 1], number != 8, fuel);
            database.AddLap(newest, lap);
            fuel = lap.FuelEnd;
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "telvane_sample_sessions: %s\n", failure.what());
        return 1;
    }
    return 0;
}
