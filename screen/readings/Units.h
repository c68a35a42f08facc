// Metric or imperial display units: the unit texts, the speed bar's range and the alarm
// thresholds in display units (the stored ones converted), and the conversion of a Reading. The record and the
// frame always carry metric values; each window converts for itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/core/Settings.h"
#include "screen/readings/Reading.h"

namespace telvane {

inline constexpr std::string_view kMetric = "Metric";
inline constexpr std::string_view kImperial = "Imperial";

// Imperial factors. The pressure factor is the program's own, not the standard 0.1450377.
inline constexpr double kPressureToPsi = 0.1451352418559;
inline constexpr double kLitresToGallons = 0.264172052358;
inline constexpr double kKmToMiles = 0.621371192237;

inline constexpr double kMetresToFeet = 3.280839895;

double CelsiusToFahrenheit(double celsius);

// What a stored or recorded metric value measures, for its conversion.
enum class Quantity { Speed, Temperature, Pressure, Fuel, Distance };

// A metric value in the display units of the unit system: itself when metric.
double InDisplayUnits(Quantity quantity, double metric, bool imperial);

// Every value other than exactly "Imperial" is metric.
bool IsImperial(std::string_view unitSystem);

struct UnitState {
    // The stored thresholds in display units; none before a unit system is applied.
    ThresholdSettings Thresholds{0, 0, 0, 0, 0, 0, 0, 0};
    std::string TempUnitLabel = "\u00BAC";  // "º", the masculine ordinal, as the program always wrote it
    std::string FuelUnitLabel = "L";
    std::string PressureUnitLabel = "kPA";
    double SpeedBarMaximum = 350;
};

// The pure part of Canvia_Unitats: sets the speed bar maximum, the unit texts and then
// the eight thresholds in table order. An imperial threshold outside 16 bits fails with
// std::range_error, leaving what was already set.
void ApplyUnitSystem(UnitState& state, std::string_view unitSystem,
                     const ThresholdSettings& thresholds);

// Converts temperatures, pressures, fuel, wheel rotations and speed to imperial units in
// place, in double precision; singles are stored back as singles.
void ConvertToImperial(Reading& reading);

}  // namespace telvane
