// Lap count, fuel, fuel used on the last complete lap, lap times, the position caption,
// and the real-time gate that stops a cycle while the car is not driving.
#pragma once

#include <cstdint>
#include <optional>

#include "screen/core/ControlSurface.h"
#include "screen/core/LanguageTexts.h"
#include "screen/readings/Reading.h"
#include "screen/readings/Units.h"

namespace telvane {

// Kept between cycles.
struct LapFuelState {
    std::int16_t PositionCaptionNumber = 0;  // set only by a received frame
};

// What the application's lap accounting knows of the laps' fuel, in litres whatever the
// display units, so a unit switch shows the same lap in the new units at once.
struct LapFuelFigures {
    // Burnt on the last lap of this session that the panel saw whole; fuel taken on in the
    // pits is not subtracted. None until there is such a lap.
    std::optional<float> LastCompleteLapUsed;
    float LapStartFuel = 0;   // when the lap being driven began
    float LapStartCount = 0;  // the lap count then
};

// A fuel level in litres in display units.
double FuelInDisplayUnits(float litres, bool imperial);

// Out of real time the cycle ends, unless AdminMode is 1 or 2; returns whether it goes on.
bool PassRealtimeGate(const Reading& reading, std::int16_t adminMode);

// Command1(3): "Pos <place> - <number>:<driver>", lit.
void ShowPositionCaption(ControlSurface& surface, const Reading& reading,
                         const LapFuelState& state);

// Lap number, fuel level, the fuel used on the last complete lap (with an integer digit:
// a lap mostly uses less than one gallon; empty while there is none), best and last lap
// lines. All are written on every cycle, so a unit switch shows at once.
void ShowLapAndFuel(ControlSurface& surface, const Reading& reading, const LapFuelFigures& figures,
                    const UnitState& units, bool imperial, const LanguageTexts& texts,
                    char decimalSeparator);

}  // namespace telvane
