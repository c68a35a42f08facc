#include "screen/laps/FuelStrategy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "screen/laps/LapSelection.h"

namespace telvane {
namespace {

double NotBelowZero(double value) { return std::isfinite(value) ? std::max(value, 0.0) : 0.0; }

double Progress(const FuelLive& live) {
    return live.LapProgress ? std::clamp(NotBelowZero(*live.LapProgress), 0.0, 1.0) : 0.0;
}

double FuelFor(const GreenLapAverage& average, const FuelLive& live, double lapsToDrive, double marginLaps) {
    const double needed = (NotBelowZero(lapsToDrive) + NotBelowZero(marginLaps)) * average.FuelPerLap;
    return NotBelowZero(needed - NotBelowZero(live.Fuel));
}

}  // namespace

std::optional<GreenLapAverage> AverageGreenLaps(std::span<const LapRecord> laps, int lapsToAverage) {
    const int wanted = std::max(lapsToAverage, 1);
    GreenLapAverage average;
    double fuel = 0;
    double time = 0;
    for (auto lap = laps.rbegin(); lap != laps.rend() && average.Laps < wanted; ++lap) {
        if (!IsGreenLap(*lap)) continue;
        fuel += NotBelowZero(lap->FuelUsed);
        time += lap->LapTime;
        ++average.Laps;
    }
    if (average.Laps == 0) return std::nullopt;
    average.FuelPerLap = fuel / average.Laps;
    average.LapTime = time / average.Laps;
    return average;
}

double FuelToAddForLaps(const GreenLapAverage& average, const FuelLive& live, double laps, double marginLaps) {
    return FuelFor(average, live, NotBelowZero(laps) - Progress(live), marginLaps);
}

double FuelToAddForMinutes(const GreenLapAverage& average, const FuelLive& live, double minutes,
                           double marginLaps) {
    return FuelFor(average, live, NotBelowZero(minutes) * 60 / average.LapTime, marginLaps);
}

FuelOutlook PlanFuel(std::span<const LapRecord> laps, const FuelLive& live, const FuelStrategyOptions& options) {
    FuelOutlook outlook;
    outlook.Average = AverageGreenLaps(laps, options.AverageLaps);
    if (!outlook.Average) return outlook;
    const GreenLapAverage& average = *outlook.Average;
    outlook.FuelToAdd = options.Target == FuelTarget::Laps
                            ? FuelToAddForLaps(average, live, options.TargetAmount, options.MarginLaps)
                            : FuelToAddForMinutes(average, live, options.TargetAmount, options.MarginLaps);
    if (average.FuelPerLap <= 0) return outlook;
    const double lapsOfFuel =
        NotBelowZero(NotBelowZero(live.Fuel) / average.FuelPerLap - NotBelowZero(options.MarginLaps));
    outlook.LapsOfFuel = lapsOfFuel;
    // 5.1 l at 1.7 l a lap is 3 laps, not the 2.9999999 that floats make of it.
    constexpr double kRoundingSlack = 1e-6;
    const double wholeLaps = std::floor(Progress(live) + lapsOfFuel + kRoundingSlack);
    outlook.WholeLapsOfFuel = static_cast<int>(std::min(wholeLaps, double{std::numeric_limits<int>::max()}));
    return outlook;
}

}  // namespace telvane
