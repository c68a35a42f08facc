// A lap's trace thinned for a chart: a browser draws a few hundred points per channel
// as well as thousands, and the answer stays small.
#pragma once

#include <cstddef>
#include <vector>

#include "screen/laps/LapTypes.h"

namespace telvane {

// At most `maxPoints` (at least 2) of `trace`, evenly spaced by index, the first and the
// last among them; a trace within the bound comes back whole.
std::vector<TracePoint> ThinTrace(const std::vector<TracePoint>& trace, std::size_t maxPoints);

}  // namespace telvane
