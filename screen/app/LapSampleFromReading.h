// A relay client's lap sample: what a received frame carries of the player's car. The
// frame has no lap distance, lap start time or steering, so its laps end at lap count
// changes alone and get no trace.
#pragma once

#include "screen/laps/LapTypes.h"
#include "screen/readings/Reading.h"

namespace telvane {

// Every field but the clocks, which the caller sets; `sample` keeps its strings' room.
void FillLapSample(const Reading& metricReading, LapSample& sample);

}  // namespace telvane
