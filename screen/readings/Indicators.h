// Engine-speed, pedal and speed bars with their numbers, the slow-wheel marks and the
// indicator buttons.
#pragma once

#include "screen/core/ControlSurface.h"
#include "screen/core/LanguageTexts.h"
#include "screen/readings/Reading.h"

namespace telvane {

// Values clamped so the bars stay inside their ranges and above zero.
struct ClampedEngineAndPedals {
    float EngineRpm = 0;
    float ThrottlePercent = 0;
    float BrakePercent = 0;
};

ClampedEngineAndPedals ClampEngineAndPedals(const Reading& reading);

// Engine light (from the unclamped speed), engine-speed text (16-bit conversion, fails
// outside its range) and the two pedal percentages. Returns the clamped values for the bars.
ClampedEngineAndPedals ShowEngineAndPedals(ControlSurface& surface, const Reading& reading);

// Ignition light: lit in real time.
void ShowIgnition(ControlSurface& surface, const Reading& reading);

// Mean of the wheel rotations that are not 0; 0 when all are.
double AverageWheelRotation(const Reading& reading);

// Where the speed text comes from: the record's vehicle speed, or, for a reading from
// a frame, which carries no vehicle speed, an estimate from the wheel-rotation average.
enum class SpeedSource { VehicleSpeed, WheelEstimate };

// The frame says nothing of a car's tyres, so the estimate takes a rolling radius typical
// of the simulator's cars: a car on tyres of another radius reads off in proportion
// (0.34 m: 7 % slow; 0.30 m: 5 % fast), and wheels that spin or lock pull it with them.
inline constexpr double kTypicalRollingRadiusMetres = 0.315;

// Speed in km/h (or mph, for rotations already in display units) of a car whose wheels
// turn at `averageRotation` radians per second.
double SpeedFromWheelRotation(double averageRotation);

// Speed text (16-bit conversion, fails outside its range); returns the wheel-rotation
// average for the speed bar.
double ShowSpeed(ControlSurface& surface, const Reading& reading, SpeedSource source);

// Limiter, pits, traction control and ABS buttons; a state other than 0, 1 or 2 leaves
// its button as it was.
void ShowDriverAids(ControlSurface& surface, const Reading& reading, const LanguageTexts& texts);

// Whether a wheel turns more than 10 % slower than the average; never when the average
// is 1 or less.
bool IsSlowWheel(double averageRotation, double wheelRotation);

// Slow-wheel marks and the four bars' values (graphics on only).
void ShowMarksAndBars(ControlSurface& surface, const Reading& reading,
                      const ClampedEngineAndPedals& clamped, double averageRotation);

}  // namespace telvane
