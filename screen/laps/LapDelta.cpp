#include "screen/laps/LapDelta.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace telvane {

LapDelta::LapDelta(std::span<const TracePoint> referenceTrace, float currentLapLength) {
    distance_.reserve(referenceTrace.size() + 1);
    elapsed_.reserve(referenceTrace.size() + 1);
    // The lap starts at the line at time 0; a trace whose first point is later gets it.
    distance_.push_back(0);
    elapsed_.push_back(0);
    std::size_t ownPoints = 0;  // the origin is not one: one recorded point says nothing of a pace
    for (const TracePoint& p : referenceTrace) {
        if (!std::isfinite(p.Distance) || !std::isfinite(p.Elapsed) || p.Distance < 0) continue;
        if (p.Distance > distance_.back()) {
            distance_.push_back(p.Distance);
            elapsed_.push_back(p.Elapsed);
            ++ownPoints;
        } else if (ownPoints == 0 && p.Distance == 0) {
            elapsed_.front() = p.Elapsed;  // a point on the line is the trace's own start
            ++ownPoints;
        }
    }
    if (ownPoints < 2) {
        distance_.clear();
        elapsed_.clear();
        return;
    }
    if (std::isfinite(currentLapLength) && currentLapLength > 0) {
        scale_ = static_cast<double>(distance_.back()) / currentLapLength;
    }
}

std::optional<double> LapDelta::At(float lapDistance, float lapElapsed) const {
    if (distance_.empty() || !std::isfinite(lapDistance) || !std::isfinite(lapElapsed)) return std::nullopt;
    const double at = std::clamp(lapDistance * scale_, 0.0, static_cast<double>(distance_.back()));
    // The segment [i, i + 1] that holds `at`; the last point belongs to the last segment.
    const auto after = std::upper_bound(distance_.begin(), distance_.end() - 1, at);
    const std::size_t i = static_cast<std::size_t>(std::distance(distance_.begin(), after)) - 1;
    const double d0 = distance_[i], d1 = distance_[i + 1];
    const double e0 = elapsed_[i], e1 = elapsed_[i + 1];
    const double reference = e0 + (e1 - e0) * (at - d0) / (d1 - d0);
    return lapElapsed - reference;
}

}  // namespace telvane
