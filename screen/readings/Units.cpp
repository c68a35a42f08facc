#include "screen/readings/Units.h"

#include "screen/readings/NumberFormat.h"

#include <iterator>

namespace telvane {
namespace {

float Scaled(float value, double factor) {
    return static_cast<float>(static_cast<double>(value) * factor);
}

float Fahrenheit(float celsius) { return static_cast<float>(CelsiusToFahrenheit(celsius)); }

std::int16_t FahrenheitThreshold(std::int16_t celsius) { return ToInt16(CelsiusToFahrenheit(celsius)); }

std::int16_t PsiThreshold(std::int16_t kpa) { return ToInt16(kpa * kPressureToPsi); }

// Each threshold with its imperial conversion, in the order they are set.
struct ThresholdConversion {
    std::int16_t ThresholdSettings::*field;
    std::int16_t (*imperial)(std::int16_t metric);
};

constexpr ThresholdConversion kThresholdConversions[] = {
    {&ThresholdSettings::TyreTempMax, FahrenheitThreshold}, {&ThresholdSettings::TyreTempMin, FahrenheitThreshold},
    {&ThresholdSettings::EngineTempMax, FahrenheitThreshold}, {&ThresholdSettings::EngineTempMin, FahrenheitThreshold},
    {&ThresholdSettings::PressureMax, PsiThreshold}, {&ThresholdSettings::PressureMin, PsiThreshold},
    {&ThresholdSettings::BrakeTempMax, FahrenheitThreshold}, {&ThresholdSettings::BrakeTempMin, FahrenheitThreshold},
};
static_assert(std::size(kThresholdConversions) * sizeof(std::int16_t) == sizeof(ThresholdSettings),
              "one conversion per threshold");

}  // namespace

double CelsiusToFahrenheit(double celsius) { return celsius * 1.8 + 32; }

bool IsImperial(std::string_view unitSystem) { return unitSystem == kImperial; }

void ApplyUnitSystem(UnitState& state, std::string_view unitSystem,
                     const ThresholdSettings& stored) {
    if (!IsImperial(unitSystem)) {
        state.SpeedBarMaximum = 350;
        state.TempUnitLabel = "\u00BAC";
        state.FuelUnitLabel = "L";
        state.PressureUnitLabel = "kPA";
        state.Thresholds = stored;
        return;
    }
    state.SpeedBarMaximum = 220;
    state.TempUnitLabel = "\u00BAF";
    state.FuelUnitLabel = "G";
    state.PressureUnitLabel = "PSI";
    for (const ThresholdConversion& c : kThresholdConversions) {
        state.Thresholds.*c.field = c.imperial(stored.*c.field);
    }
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
