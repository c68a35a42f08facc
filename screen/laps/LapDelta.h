// The live delta: how many seconds the current lap is behind (positive) or ahead of a
// reference lap at the distance driven so far, read off the reference's trace.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "screen/laps/LapTypes.h"

namespace telvane {

// Built once per reference lap (and again when the current lap's length becomes known),
// asked on every reading. Each question stands alone: the distance may jump back or ahead
// (pit lane, a reset, a new lap) and the answer is found by binary search, O(log n).
//
// Between trace points the reference's time is interpolated linearly. The lap begins at
// distance 0 and time 0, so before the first point the reference runs from that origin;
// below 0 it is read at 0 and past its last point at that point.
//
// A reference of another length than the current lap (another version of the track under
// the same name, a trace that stops a few metres before the line) is compared at the same
// fraction of the lap when the current lap's length is given, otherwise at the same metre.
class LapDelta {
public:
    LapDelta() = default;  // no reference: no delta

    // currentLapLength: metres of the laps now being driven, as their traces measure them
    // (the last point of a complete lap of this session); 0 when not known yet. Trace points
    // that do not move forward, lie behind the line or are not numbers are left out.
    explicit LapDelta(std::span<const TracePoint> referenceTrace, float currentLapLength = 0);

    // No reference or fewer than two usable trace points: no delta.
    bool HasReference() const { return !distance_.empty(); }

    // Seconds behind the reference at this lap distance (metres) and time into the lap
    // (seconds); nothing without a reference or for a distance or time that is not a number.
    std::optional<double> At(float lapDistance, float lapElapsed) const;

private:
    std::vector<float> distance_;  // strictly increasing from 0, the line
    std::vector<float> elapsed_;
    double scale_ = 1;  // reference metres per current metre
};

}  // namespace telvane
