// Scripted drives for the lap tests: stretches of samples, 100 ms apart, along which
// the lap distance and the fuel move evenly from one value to another.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/laps/LapTracker.h"
#include "screen/laps/LapTypes.h"

namespace telvane::testing {

inline constexpr char kCar[] = "Formula Renault";

struct Stretch {
    std::int16_t lap = 0;  // the lap count
    float from = 0, to = 0;  // lap distance, metres
    float fuelFrom = 0, fuelTo = 0;
    int samples = 40;
    bool inPits = false;
    bool inRealtime = true;
    std::int32_t clockJumpMs = 0;  // added to the tick clock before the first sample
    const char* vehicle = kCar;
    float lapStart = -1;  // the host's lap start time; -1 for 100 s a lap count
};

// Every sample of the stretches, in order.
inline std::vector<LapSample> Samples(const std::vector<Stretch>& script) {
    std::vector<LapSample> out;
    std::uint32_t at = 1000;
    for (const Stretch& st : script) {
        at += static_cast<std::uint32_t>(st.clockJumpMs);
        for (int i = 0; i < st.samples; ++i) {
            const float part = st.samples > 1 ? static_cast<float>(i) / static_cast<float>(st.samples - 1) : 0.0f;
            LapSample s;
            s.AtMs = at;
            at += 100;
            s.InRealtime = st.inRealtime;
            s.InPits = st.inPits;
            s.LapCount = st.lap;
            s.LapDistance = st.from + (st.to - st.from) * part;
            s.LapStartTime = st.lapStart >= 0 ? st.lapStart : 100.0f * st.lap;
            s.Fuel = st.fuelFrom + (st.fuelTo - st.fuelFrom) * part;
            s.TrackName = "Monza";
            s.VehicleName = st.vehicle;
            s.DriverName = "Ann";
            s.SpeedKmh = 200;
            s.EngineRpm = 7000;
            s.Gear = 4;
            out.push_back(s);
        }
    }
    return out;
}

// What a tracker made of a script.
struct Tracked {
    std::vector<LapRecord> laps;  // as they ended
    int sessions = 0;
    const LapRecord* lastComplete = nullptr;
};

inline Tracked Track(LapTracker& tracker, const std::vector<LapSample>& samples) {
    Tracked t;
    for (const LapSample& s : samples) {
        const LapEvents e = tracker.Feed(s);
        if (e.LapEnded) t.laps.push_back(*e.LapEnded);
        if (e.SessionStarted) ++t.sessions;
    }
    t.lastComplete = tracker.LastCompleteLap();
    return t;
}

}  // namespace telvane::testing
