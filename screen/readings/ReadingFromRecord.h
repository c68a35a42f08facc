// Takes a Reading from the shared record (local and server modes).
#pragma once

#include "shared/SharedTelemetryRecord.h"
#include "screen/readings/Reading.h"

namespace telvane {

// Names are cut at their first NUL and decoded from Windows-1252; tyre and brake
// temperatures go from kelvin to °C and pedals to percent in double precision, stored
// as singles. Fails with std::range_error when InRealtime or Gear does not fit 16 bits.
Reading ReadingFromRecord(const SharedTelemetryRecord& record);

}  // namespace telvane
