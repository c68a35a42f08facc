/*
 * Tells which laps are fit to compare and finds the quickest of them in one pass, returning a
 * pointer into the caller's span.
 */
#include "screen/laps/LapSelection.h"

#include <cmath>

namespace telvane {

bool IsGreenLap(const LapRecord& lap) {
    return lap.Complete && !lap.InLap && !lap.OutLap && !lap.Garage && std::isfinite(lap.LapTime) &&
           lap.LapTime > 0;
}

const LapRecord* BestGreenLap(std::span<const LapRecord> laps) {
    const LapRecord* best = nullptr;
    for (const LapRecord& lap : laps) {
        if (IsGreenLap(lap) && (!best || lap.LapTime < best->LapTime)) best = &lap;
    }
    return best;
}

}  // namespace telvane
