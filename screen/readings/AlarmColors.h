// Backgrounds of the 22 value boxes: below the range cold, at or above its top hot,
// within it good.
#pragma once

#include <cstdint>

#include "screen/core/ControlSurface.h"
#include "screen/readings/Reading.h"
#include "screen/readings/Units.h"

namespace telvane {

// The three tests in order, the last that holds deciding: below lower (or NaN) cold,
// at or above upper hot, within [lower, upper) good. With lower above upper a value in
// [upper, lower) is both cold and hot and ends hot; none is good.
Rgb AlarmColor(float value, std::int16_t lower, std::int16_t upper);

void ApplyAlarmColor(ControlSurface& surface, Ctl box, float value, std::int16_t lower,
                     std::int16_t upper);

// All 22 boxes in order: oil, water, the 12 tyre temperatures, the 4 pressures, the 4
// brake temperatures, each from the unrounded value in display units.
void ApplyAlarmColors(ControlSurface& surface, const Reading& reading,
                      const ThresholdSettings& thresholds);

}  // namespace telvane
