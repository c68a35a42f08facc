#include "screen/app/SessionSettings.h"

#include <algorithm>

namespace telvane {

SessionMemoryOptions SessionMemoryOptionsFrom(const Settings& s, const std::filesystem::path& file) {
    SessionMemoryOptions options;
    options.file = file;
    options.sizeCapBytes = std::int64_t{std::max<std::int32_t>(s.SessionFileCapMB, 1)} * 1024 * 1024;
    options.strategy.AverageLaps = std::max<int>(s.StrategyAverageLaps, 1);
    options.strategy.MarginLaps = std::max<int>(s.StrategyMarginLaps, 0);
    options.strategy.Target = s.StrategyTarget == kTargetMinutes ? FuelTarget::Minutes : FuelTarget::Laps;
    options.strategy.TargetAmount = std::max<int>(s.StrategyTargetAmount, 0);
    options.reference = s.DeltaLap == kDeltaAllTimeBest ? DeltaReference::AllTimeBest : DeltaReference::SessionBest;
    return options;
}

}  // namespace telvane
