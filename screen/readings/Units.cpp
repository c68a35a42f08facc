#include "screen/readings/Units.h"

#include "screen/readings/NumberFormat.h"

namespace telvane {
namespace {

float Scaled(float value, double factor) {
    return static_cast<float>(static_cast<double>(value) * factor);
}

float Fahrenheit(float celsius) { return static_cast<float>(CelsiusToFahrenheit(celsius)); }

std::int16_t FahrenheitThreshold(std::int16_t celsius) { return ToInt16(CelsiusToFahrenheit(celsius)); }

std::int16_t PsiThreshold(std::int16_t kpa) { return ToInt16(kpa * kPressureToPsi); }

}  // namespace

double CelsiusToFahrenheit(double celsius) { return celsius * 1.8 + 32; }

bool IsImperial(std::string_view unitSystem) { return unitSystem == kImperial; }

void ApplyUnitSystem(UnitState& state, std::string_view unitSystem,
                     const ThresholdSettings& t) {
    ActiveThresholds& a = state.Thresholds;
    if (!IsImperial(unitSystem)) {
        state.SpeedBarMaximum = 350;
        state.TempUnitLabel = "\u00BAC";
        state.FuelUnitLabel = "L";
        state.PressureUnitLabel = "kPA";
        a = {t.TyreTempMax, t.TyreTempMin, t.EngineTempMax, t.EngineTempMin,
             t.PressureMax, t.PressureMin, t.BrakeTempMax,  t.BrakeTempMin};
        return;
    }
    state.SpeedBarMaximum = 220;
    state.TempUnitLabel = "\u00BAF";
    state.FuelUnitLabel = "G";
    state.PressureUnitLabel = "PSI";
    a.ActiveTyreTempMax = FahrenheitThreshold(t.TyreTempMax);
    a.ActiveTyreTempMin = FahrenheitThreshold(t.TyreTempMin);
    a.ActiveEngineTempMax = FahrenheitThreshold(t.EngineTempMax);
    a.ActiveEngineTempMin = FahrenheitThreshold(t.EngineTempMin);
    a.ActivePressureMax = PsiThreshold(t.PressureMax);
    a.ActivePressureMin = PsiThreshold(t.PressureMin);
    a.ActiveBrakeTempMax = FahrenheitThreshold(t.BrakeTempMax);
    a.ActiveBrakeTempMin = FahrenheitThreshold(t.BrakeTempMin);
}

void ConvertToImperial(Reading& r) {
    r.OilTemp = Fahrenheit(r.OilTemp);
    r.WaterTemp = Fahrenheit(r.WaterTemp);
    for (float& t : r.TyreTemp) t = Fahrenheit(t);
    for (float& t : r.BrakeTemp) t = Fahrenheit(t);
    r.TrackTemp = Fahrenheit(r.TrackTemp);
    r.AmbientTemp = Fahrenheit(r.AmbientTemp);
    for (float& p : r.TyrePressure) p = Scaled(p, kPressureToPsi);
    r.Fuel = Scaled(r.Fuel, kLitresToGallons);
    for (double& w : r.WheelRotation) w *= kKmToMiles;
    r.SpeedKmh *= kKmToMiles;
}

}  // namespace telvane
