#include "screen/readings/LapFuel.h"

#include <string>

#include "screen/readings/NumberFormat.h"

namespace telvane {

double FuelInDisplayUnits(float litres, bool imperial) {
    return imperial ? litres * kLitresToGallons : litres;
}

bool PassRealtimeGate(LapFuelState& state, const Reading& reading, std::int16_t adminMode) {
    if (reading.InRealtime != 1) {
        state.FuelSnapshotPending = true;
        if (adminMode == 0) return false;
    }
    return true;
}

void TakeFuelBaseline(LapFuelState& state, const Reading& reading, float fuelLitres) {
    if (state.FuelSnapshotPending && reading.InRealtime == 1) {
        state.FuelLapNumber = reading.LapCount;
        state.LapStartFuel = fuelLitres;
        state.FuelSnapshotPending = false;
    }
}

void ShowPositionCaption(ControlSurface& surface, const Reading& reading,
                         const LapFuelState& state) {
    surface.setEnabled(Ctl::Command1_3, true);
    surface.setText(Ctl::Command1_3, "Pos " + std::to_string(reading.Place) + " - " +
                                         std::to_string(state.PositionCaptionNumber) + ":" +
                                         reading.DriverName);
}

void ShowLapAndFuel(ControlSurface& surface, const Reading& reading, float fuelLitres,
                    LapFuelState& state, const UnitState& units, bool imperial,
                    const LanguageTexts& texts, char sep) {
    surface.setText(Ctl::Label32, std::to_string(reading.LapCount));
    surface.setText(Ctl::Label16,
                    FormatSingle(reading.Fuel, Pattern::Fraction2, sep) + units.FuelUnitLabel);
    if (static_cast<float>(reading.LapCount) < state.FuelLapNumber) {
        surface.setText(Ctl::Label34, "");
        state.LapStartFuel = fuelLitres;
        state.FuelLapNumber = reading.LapCount;
    } else if (static_cast<float>(reading.LapCount) != state.FuelLapNumber) {
        const float usedLitres = state.LapStartFuel - fuelLitres;
        const std::string used =
            imperial ? FormatDouble(FuelInDisplayUnits(usedLitres, true), Pattern::Fraction2, sep)
                     : FormatSingle(usedLitres, Pattern::Fraction2, sep);
        surface.setText(Ctl::Label34, used + units.FuelUnitLabel);
        state.LapStartFuel = fuelLitres;
        state.FuelLapNumber = reading.LapCount;
    }
    surface.setText(Ctl::Label22, texts.TextBest + ": " + FormatLapTime(reading.BestLapTime, sep));
    surface.setText(Ctl::Label23, texts.TextLast + ": " + FormatLapTime(reading.LastLapTime, sep));
}

}  // namespace telvane
