// The session memory's figures in the panel's words: the window's fuel unit and decimal
// separator, the current language's captions.
#pragma once

#include "screen/app/SessionMemory.h"
#include "screen/core/LanguageTexts.h"
#include "screen/core/StrategyLines.h"
#include "screen/readings/Units.h"

namespace telvane {

// Fuel per lap and to add with two decimals and the fuel readout's unit, laps of fuel with
// one ("∞" while the laps burn none), the delta signed with two decimals, seconds.
StrategyLines StrategyTexts(const SessionFigures& figures, const LanguageTexts& texts, const UnitState& units,
                            bool imperial, char decimalSeparator);

}  // namespace telvane
