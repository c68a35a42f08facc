#include "screen/app/StrategyTexts.h"

#include <cmath>

#include "screen/readings/LapFuel.h"
#include "screen/readings/NumberFormat.h"

namespace telvane {
namespace {

constexpr char kUnknown[] = "-";

std::string FuelText(double litres, const UnitState& units, bool imperial, char sep) {
    return FormatDouble(FuelInDisplayUnits(static_cast<float>(litres), imperial), Pattern::TwoDecimals, sep) +
           units.FuelUnitLabel;
}

// Rounded to hundredths first, so a delta that reads as zero has no minus sign.
std::string DeltaText(double seconds, char sep) {
    const double shown = std::round(seconds * 100) / 100;
    return (shown < 0 ? "-" : "+") + FormatDouble(std::fabs(shown), Pattern::TwoDecimals, sep);
}

}  // namespace

StrategyLines StrategyTexts(const SessionFigures& figures, const LanguageTexts& texts, const UnitState& units,
                            bool imperial, char sep) {
    StrategyLines lines;
    lines.title = texts.MenuStrategy;
    lines.fuelPerLap = {texts.LabelFuelPerLap, kUnknown};
    lines.lapsOfFuel = {texts.LabelLapsOfFuel, kUnknown};
    lines.fuelToAdd = {texts.LabelFuelToAdd, kUnknown};
    lines.delta = {texts.LabelDelta, kUnknown};
    const FuelOutlook& outlook = figures.outlook;
    if (outlook.Average) {
        lines.fuelPerLap.value = FuelText(outlook.Average->FuelPerLap, units, imperial, sep);
        lines.lapsOfFuel.value = outlook.LapsOfFuel ? FormatDouble(*outlook.LapsOfFuel, Pattern::OneDecimal, sep) : "∞";
    }
    if (outlook.FuelToAdd) lines.fuelToAdd.value = FuelText(*outlook.FuelToAdd, units, imperial, sep);
    if (figures.delta) {
        lines.delta.value = DeltaText(*figures.delta, sep);
        lines.deltaSeconds = *figures.delta;
    }
    return lines;
}

}  // namespace telvane
