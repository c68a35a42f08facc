// The lap the live delta runs against, as the driver chooses it.
#pragma once

#include <cstdint>
#include <span>

#include "screen/laps/LapTypes.h"

namespace telvane {

enum class DeltaReference : std::uint8_t {
    SessionBest,  // the best green lap of this session
    AllTimeBest,  // the best green lap of this car on this track, this session's included
};

// sessionLaps: this session's laps; storedBest: the best lap the store holds for this car
// on this track, nullptr when it has none. The session's own best is weighed in the
// all-time choice too, since the store may not have been told of it yet. nullptr when no
// green lap is known.
const LapRecord* ReferenceLap(DeltaReference which, std::span<const LapRecord> sessionLaps,
                              const LapRecord* storedBest);

}  // namespace telvane
