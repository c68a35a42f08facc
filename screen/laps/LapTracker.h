// Lap accounting: turns the stream of samples into sessions and laps. A lap ends where
// the lap count changes or the lap start time moves on (the host counts the first
// crossing of the line from the pit lane without a new count). A lap is complete only
// when the panel saw it from its start line to its end line, in real time and without
// a hole; only complete laps count for averages.
//
// Holes: no sample for longer than MaxSampleGapMs, the tick clock going back, the lap
// count jumping by more than one, or the lap distance jumping back by more than
// DistanceSlack without a new lap (the pit lane, a reset). Such a lap is left incomplete;
// its trace, which only ever takes points beyond its last one, stays in order of distance.
// A session begins at the first sample, at a change of track, car or driver, and when
// the lap count or the lap start time goes back (the host restarted the session).
#pragma once

#include <cstddef>
#include <cstdint>

#include "screen/laps/LapInProgress.h"
#include "screen/laps/LapTypes.h"

namespace telvane {

struct LapTrackerLimits {
    // Above the slowest refresh interval of the panel and of a relay server (1000 ms).
    std::uint32_t MaxSampleGapMs = 2500;
    float TraceSpacing = 10;      // metres between trace points
    float DistanceSlack = 50;     // a lap distance this far short of the last one jumped back
    std::size_t TraceReserve = 1024;  // points, for a 10 km lap at 10 m
};

// What one sample brought. When both are set, the ended lap belongs to the session
// before the one that started. Both point into the tracker and last until the next Feed.
struct LapEvents {
    const LapRecord* LapEnded = nullptr;  // complete or not
    const SessionInfo* SessionStarted = nullptr;
};

class LapTracker {
public:
    explicit LapTracker(LapTrackerLimits limits = {});

    LapEvents Feed(const LapSample& sample);

    // Nothing before the first sample.
    const SessionInfo* Session() const { return started_ ? &session_ : nullptr; }
    // The last complete lap of this session; nothing until there is one.
    const LapRecord* LastCompleteLap() const { return haveComplete_ ? &lastComplete_ : nullptr; }
    // The lap being driven.
    const LapInProgress& CurrentLap() const { return lap_; }

private:
    bool BeginsSession(const LapSample& s) const;
    bool HoleBefore(const LapSample& s) const;
    void StartSession(const LapSample& s);
    const LapRecord& EndLap(const LapSample& end, bool endLineSeen);

    LapTrackerLimits limits_;
    bool started_ = false;
    std::uint32_t lastAtMs_ = 0;
    SessionInfo session_;
    LapInProgress lap_;
    LapRecord ended_;
    LapRecord lastComplete_;
    bool haveComplete_ = false;
};

}  // namespace telvane
