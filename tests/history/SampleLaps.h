// Sessions and laps with every field set to a value of its own, so a column written to
// the wrong place or read back from the wrong one shows as a difference.
#pragma once

#include <cstdint>
#include <string>

#include "screen/laps/LapTypes.h"

namespace telvane::testing {

inline SessionInfo SampleSession(std::int64_t startedUnixMs, std::string track = "Mónaco Grand Prix",
                                 std::string vehicle = "Élan 2.0") {
    return {startedUnixMs, std::move(track), std::move(vehicle), "Núria Puig", 5};
}

// A lap trace of `points` points every 2 m, with values the blob keeps exactly (speeds in
// whole hundredths, pedals and steering on their steps).
inline std::vector<TracePoint> SampleTrace(int points) {
    std::vector<TracePoint> trace;
    for (int i = 0; i < points; ++i) {
        TracePoint point;
        point.Distance = 2.0f * static_cast<float>(i);
        point.Elapsed = 0.03125f * static_cast<float>(i);
        point.SpeedKmh = static_cast<float>(100 + i % 200);
        point.EngineRpm = static_cast<float>(4000 + i % 3000);
        point.Gear = static_cast<std::int8_t>(i % 8 - 1);
        point.Throttle = static_cast<float>(i % 256) / 255;
        point.Brake = static_cast<float>((i * 7) % 256) / 255;
        point.Steering = static_cast<float>(i % 255 - 127) / 127;
        trace.push_back(point);
    }
    return trace;
}

// Lap `number`, complete with a trace of `tracePoints` points unless told otherwise.
inline LapRecord SampleLap(std::int32_t number, double lapTime = 90.5, bool complete = true, int tracePoints = 50) {
    LapRecord lap;
    lap.Number = number;
    lap.Complete = complete;
    lap.InLap = number % 3 == 0;
    lap.OutLap = number % 5 == 0;
    lap.Garage = number % 7 == 0;
    lap.LapTime = lapTime;
    lap.FuelStart = 60.25f - static_cast<float>(number);
    lap.FuelEnd = 58.5f - static_cast<float>(number);
    lap.FuelUsed = 2.75f;
    lap.Refuelled = 1.0f;
    for (std::size_t wheel = 0; wheel < kLapWheels; ++wheel) {
        const float w = static_cast<float>(wheel);
        lap.TyreTempAverage[wheel] = 80.5f + w;
        lap.TyrePressureAverage[wheel] = 170.25f + w;
        lap.TyreWearEnd[wheel] = 0.875f - w / 16;
        lap.BrakeTempAverage[wheel] = 400.5f + 10 * w;
    }
    lap.TopSpeedKmh = 287.5f;
    if (complete) lap.Trace = SampleTrace(tracePoints);
    return lap;
}

}  // namespace telvane::testing
