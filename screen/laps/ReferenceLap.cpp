/*
 * Picks the faster of the session's best green lap and the stored one, which must itself be green
 * to compete.
 */
#include "screen/laps/ReferenceLap.h"

#include "screen/laps/LapSelection.h"

namespace telvane {

const LapRecord* ReferenceLap(DeltaReference which, std::span<const LapRecord> sessionLaps,
                              const LapRecord* storedBest) {
    const LapRecord* sessionBest = BestGreenLap(sessionLaps);
    if (which == DeltaReference::SessionBest || !storedBest || !IsGreenLap(*storedBest)) return sessionBest;
    // On equal times the stored lap wins.
    if (!sessionBest || storedBest->LapTime <= sessionBest->LapTime) return storedBest;
    return sessionBest;
}

}  // namespace telvane
