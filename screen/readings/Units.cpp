#include "screen/readings/Units.h"

#include "screen/readings/NumberFormat.h"

#include <iterator>

namespace telvane {
namespace {

float Imperial(Quantity quantity, float value) { return static_cast<float>(InDisplayUnits(quantity, value, true)); }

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

double InDisplayUnits(Quantity quantity, double metric, bool imperial) {
    if (!imperial) return metric;
    switch (quantity) {
        case Quantity::Speed: return metric * kKmToMiles;
        case Quantity::Temperature: return CelsiusToFahrenheit(metric);
        case Quantity::Pressure: return metric * kPressureToPsi;
        case Quantity::Fuel: return metric * kLitresToGallons;
        case Quantity::Distance: return metric * kMetresToFeet;
    }
    return metric;
}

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
    r.OilTemp = Imperial(Quantity::Temperature, r.OilTemp);
    r.WaterTemp = Imperial(Quantity::Temperature, r.WaterTemp);
    for (float& t : r.TyreTemp) t = Imperial(Quantity::Temperature, t);
    for (float& t : r.BrakeTemp) t = Imperial(Quantity::Temperature, t);
    r.TrackTemp = Imperial(Quantity::Temperature, r.TrackTemp);
    r.AmbientTemp = Imperial(Quantity::Temperature, r.AmbientTemp);
    for (float& p : r.TyrePressure) p = Imperial(Quantity::Pressure, p);
    r.Fuel = Imperial(Quantity::Fuel, r.Fuel);
    for (double& w : r.WheelRotation) w = InDisplayUnits(Quantity::Speed, w, true);
    r.SpeedKmh = InDisplayUnits(Quantity::Speed, r.SpeedKmh, true);
}

}  // namespace telvane
