// Which laps count: only a complete lap driven at racing pace from line to line says
// what a lap costs in fuel and time, or is worth racing against.
#pragma once

#include <span>

#include "screen/laps/LapTypes.h"

namespace telvane {

// Complete, neither begun nor ended in the pit lane, never out of real time, and timed.
bool IsGreenLap(const LapRecord& lap);

// The fastest green lap, the earliest of equal ones; nullptr when there is none.
const LapRecord* BestGreenLap(std::span<const LapRecord> laps);

}  // namespace telvane
