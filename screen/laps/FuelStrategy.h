// Fuel strategy from the laps of this car on this track: what a lap burns, how far the
// tank goes and what to add for the laps or minutes still to drive. Recomputed from
// scratch each lap; a few dozen laps cost nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "screen/laps/LapTypes.h"

namespace telvane {

enum class FuelTarget : std::uint8_t { Laps, Minutes };

// What the driver sets; the defaults are the settings' defaults.
struct FuelStrategyOptions {
    int AverageLaps = 5;      // the last this many green laps make the average (at least 1)
    double MarginLaps = 1.0;  // fuel for this many laps more is kept in reserve (not below 0)
    FuelTarget Target = FuelTarget::Laps;
    double TargetAmount = 10;  // laps (the current one counted) or minutes still to drive
};

// The car now.
struct FuelLive {
    float Fuel = 0;                    // litres in the tank
    std::optional<float> LapProgress;  // share of the current lap driven, 0..1; none: at the line
};

struct GreenLapAverage {
    int Laps = 0;           // laps averaged, up to AverageLaps
    double FuelPerLap = 0;  // litres
    double LapTime = 0;     // seconds
};

struct FuelOutlook {
    std::optional<GreenLapAverage> Average;
    // Laps of driving the tank holds from here, the margin kept back. None also while the
    // green laps burnt nothing (fuel use off): the tank then has no limit.
    std::optional<double> LapsOfFuel;
    std::optional<int> WholeLapsOfFuel;  // laps it takes to their line, the current one counted
    std::optional<double> FuelToAdd;     // litres for the options' target, the margin included
};

// Laps: in the order driven, oldest first; the last lapsToAverage green ones count,
// whatever lies between them. None without a green lap.
std::optional<GreenLapAverage> AverageGreenLaps(std::span<const LapRecord> laps, int lapsToAverage);

// Litres to add, never below 0, for `laps` laps still to drive (the current one counted,
// so what is left of it) or for `minutes` of driving at the average lap time, each with
// `marginLaps` laps more.
double FuelToAddForLaps(const GreenLapAverage& average, const FuelLive& live, double laps, double marginLaps);
double FuelToAddForMinutes(const GreenLapAverage& average, const FuelLive& live, double minutes,
                           double marginLaps);

FuelOutlook PlanFuel(std::span<const LapRecord> laps, const FuelLive& live, const FuelStrategyOptions& options);

}  // namespace telvane
