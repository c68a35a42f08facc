/*
 * Feed sorts each sample into a new session, a new lap or more of the current lap. The first two
 * close the running lap into ended_ before lap_ begins again with the same sample. The checks
 * compare with lap_, session_ and lastAtMs_ as earlier samples left them, so these are updated
 * only afterwards.
 */
#include "screen/laps/LapTracker.h"

namespace telvane {

LapTracker::LapTracker(LapTrackerLimits limits)
    : limits_(limits), lap_(limits.TraceSpacing, limits.TraceReserve) {
    ended_.Trace.reserve(limits.TraceReserve);
    lastComplete_.Trace.reserve(limits.TraceReserve);
}

LapEvents LapTracker::Feed(const LapSample& s) {
    LapEvents events;
    if (!started_ || BeginsSession(s)) {
        if (started_) {
            lap_.Abandon(ended_);
            events.LapEnded = &ended_;
        }
        StartSession(s);
        // Whatever the car is doing, the panel did not see this lap begin.
        lap_.Begin(s, false);
        events.SessionStarted = &session_;
    } else {
        const bool hole = HoleBefore(s);
        // From 4 to 5 gives 1, an end line seen; from 4 to 6 gives 2, so the lap ends incomplete.
        const int counted = s.LapCount - lap_.LapCount();
        if (counted != 0 || s.LapStartTime > lap_.LapStartTime()) {
            events.LapEnded = &EndLap(s, counted == 1 && !hole);
            lap_.Begin(s, !hole);
        } else {
            // With 50 m of slack, falling from 400 m to 340 breaks the lap, to 360 does not.
            if (hole || (s.HasLapDistance && s.LapDistance < lap_.LastDistance() - limits_.DistanceSlack)) {
                lap_.MarkBroken();
            }
            lap_.Add(s);
        }
    }
    lastAtMs_ = s.AtMs;
    return events;
}

bool LapTracker::BeginsSession(const LapSample& s) const {
    return s.TrackName != session_.TrackName || s.VehicleName != session_.VehicleName ||
           s.DriverName != session_.DriverName || s.LapCount < lap_.LapCount() ||
           s.LapStartTime < lap_.LapStartTime();
}

// The tick clock wraps like a 32-bit counter: a step is read modulo 2^32, and one of
// more than half the range is the clock going back.
bool LapTracker::HoleBefore(const LapSample& s) const {
    // From 4294967290 to 10 the step is 16, not a jump back.
    const auto step = static_cast<std::int32_t>(s.AtMs - lastAtMs_);
    return step < 0 || static_cast<std::uint32_t>(step) > limits_.MaxSampleGapMs;
}

void LapTracker::StartSession(const LapSample& s) {
    started_ = true;
    session_.StartedUnixMs = s.UnixMs;
    session_.TrackName = s.TrackName;
    session_.VehicleName = s.VehicleName;
    session_.DriverName = s.DriverName;
    session_.SessionPhase = s.SessionPhase;
    haveComplete_ = false;
}

const LapRecord& LapTracker::EndLap(const LapSample& end, bool endLineSeen) {
    lap_.Finish(end, endLineSeen, ended_);
    if (ended_.Complete) {
        // A copy, since the next lap to end overwrites ended_.
        lastComplete_ = ended_;
        haveComplete_ = true;
    }
    return ended_;
}

}  // namespace telvane
