// Laps with a chosen fuel burn and time, and what keeps one from counting.
#pragma once

#include "screen/laps/LapTypes.h"

namespace telvane::testing {

enum class LapFault { None, InLap, OutLap, Garage, Incomplete };

inline LapRecord Lap(float fuelUsed, double lapTime, LapFault fault = LapFault::None, std::int32_t number = 0) {
    LapRecord lap;
    lap.Number = number;
    lap.Complete = fault != LapFault::Incomplete;
    lap.InLap = fault == LapFault::InLap;
    lap.OutLap = fault == LapFault::OutLap;
    lap.Garage = fault == LapFault::Garage;
    lap.LapTime = lapTime;
    lap.FuelUsed = fuelUsed;
    return lap;
}

}  // namespace telvane::testing
