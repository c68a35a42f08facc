// Lap count, fuel, fuel used on the last lap, lap times, the position caption, and the
// real-time gate that stops a cycle while the car is not driving.
#pragma once

#include <cstdint>

#include "screen/core/ControlSurface.h"
#include "screen/core/LanguageTexts.h"
#include "screen/readings/Reading.h"
#include "screen/readings/Units.h"

namespace telvane {

// Kept between cycles, in litres whatever the display units, so a unit switch in the
// middle of a lap leaves the next fuel-used value right.
struct LapFuelState {
    float LapStartFuel = 0;           // litres when the current lap began
    float FuelLapNumber = 0;          // lap count at which LapStartFuel was taken
    // Out of real time since, or nothing seen yet: take a new baseline. A panel started
    // with the car out on lap 5 has seen no lap of it begin.
    bool FuelSnapshotPending = true;
    std::int16_t PositionCaptionNumber = 0;  // set only by a received frame
};

// A fuel level in litres in display units.
double FuelInDisplayUnits(float litres, bool imperial);

// Out of real time the next reading in real time takes a new baseline; returns whether
// the cycle goes on (always with AdminMode 1 or 2).
bool PassRealtimeGate(LapFuelState& state, const Reading& reading, std::int16_t adminMode);

// Back in real time: the baseline is taken from this reading, showing nothing.
void TakeFuelBaseline(LapFuelState& state, const Reading& reading, float fuelLitres);

// Command1(3): "Pos <place> - <number>:<driver>", lit.
void ShowPositionCaption(ControlSurface& surface, const Reading& reading,
                         const LapFuelState& state);

// Lap number, fuel level, fuel used on the last lap when the lap count has changed
// (then the baseline moves to this reading), best and last lap lines. A lap count below
// the baseline's is a new session: its baseline is taken and the last session's figure
// cleared, since nothing of this one has been measured yet.
void ShowLapAndFuel(ControlSurface& surface, const Reading& reading, float fuelLitres,
                    LapFuelState& state, const UnitState& units, bool imperial,
                    const LanguageTexts& texts, char decimalSeparator);

}  // namespace telvane
