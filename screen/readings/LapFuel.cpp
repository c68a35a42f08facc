#include "screen/readings/LapFuel.h"

#include <string>

#include "screen/readings/NumberFormat.h"

namespace telvane {

double FuelInDisplayUnits(float litres, bool imperial) {
    return imperial ? litres * kLitresToGallons : litres;
}

bool PassRealtimeGate(const Reading& reading, std::int16_t adminMode) {
    return reading.InRealtime == 1 || adminMode != 0;
}

void ShowPositionCaption(ControlSurface& surface, const Reading& reading,
                         const LapFuelState& state) {
    surface.setEnabled(Ctl::Command1_3, true);
    surface.setText(Ctl::Command1_3, "Pos " + std::to_string(reading.Place) + " - " +
                                         std::to_string(state.PositionCaptionNumber) + ":" +
                                         reading.DriverName);
}

void ShowLapAndFuel(ControlSurface& surface, const Reading& reading, const LapFuelFigures& figures,
                    const UnitState& units, bool imperial, const LanguageTexts& texts, char sep) {
    surface.setText(Ctl::Label32, std::to_string(reading.LapCount));
    surface.setText(Ctl::Label16,
                    FormatSingle(reading.Fuel, Pattern::Fraction2, sep) + units.FuelUnitLabel);
    std::string used;
    if (const auto litres = figures.LastCompleteLapUsed) {
        used = (imperial ? FormatDouble(FuelInDisplayUnits(*litres, true), Pattern::TwoDecimals, sep)
                         : FormatSingle(*litres, Pattern::TwoDecimals, sep)) +
               units.FuelUnitLabel;
    }
    surface.setText(Ctl::Label34, used);
    surface.setText(Ctl::Label22, texts.TextBest + ": " + FormatLapTime(reading.BestLapTime, sep));
    surface.setText(Ctl::Label23, texts.TextLast + ": " + FormatLapTime(reading.LastLapTime, sep));
}

}  // namespace telvane
