// The history pages' downloads as CSV for a spreadsheet: a row of channel names, a row
// of their units, then one row per lap or per trace point. Speeds, temperatures,
// pressures, fuel and distances in the panel's unit system (the file stores them metric),
// the rest in SI; UTF-8, CRLF, a point for decimals. Only numbers go into the cells, so
// nothing needs quoting and no cell can read as a formula.
#pragma once

#include <string>
#include <vector>

#include "screen/history/SessionReader.h"

namespace telvane {

std::string LapsCsv(const std::vector<StoredLap>& laps, bool imperial);
std::string TraceCsv(const std::vector<TracePoint>& trace, bool imperial);

}  // namespace telvane
