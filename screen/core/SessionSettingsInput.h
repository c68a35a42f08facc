// The session memory's settings ([Sessio]) as the strategy settings dialog edits them:
// each number as typed, checked against its range, and the two choices as picked. The
// settings change only when every number is right.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "screen/core/Settings.h"
#include "screen/core/SettingsTable.h"

namespace telvane {

// The stored words of the two choices.
inline constexpr char kTargetLaps[] = "Voltes";
inline constexpr char kTargetMinutes[] = "Minuts";
inline constexpr char kDeltaSessionBest[] = "MillorSessio";
inline constexpr char kDeltaAllTimeBest[] = "MillorHistoric";

enum class SessionNumber : std::uint8_t { AverageLaps, MarginLaps, TargetAmount, FileCapMB };
inline constexpr std::size_t kSessionNumberCount = 4;

struct WholeRange {
    std::int32_t least, most;
};

// Its bounds, both allowed. The average stays within the laps the memory keeps (64).
WholeRange RangeOf(SessionNumber number);
// "1–50", as a message names the range.
std::string RangeText(SessionNumber number);

struct SessionSettingsInput {
    std::array<std::string, kSessionNumberCount> numbers;  // as typed, in SessionNumber order
    bool targetMinutes = false;
    bool allTimeBest = false;
};

// The values the settings hold now, as the dialog first shows them.
SessionSettingsInput InputOf(const Settings& settings);

// The first number, in SessionNumber order, that is not a whole number within its range
// (blanks around it allowed); none when all are.
std::optional<SessionNumber> FirstInvalid(const SessionSettingsInput& input);

// Puts a valid input into `settings` and returns true; leaves them as they were and
// returns false when FirstInvalid finds one.
bool ApplyInput(const SessionSettingsInput& input, Settings& settings);

// The settings ApplyInput writes, all of section Sessio.
inline constexpr std::array<Setting, 6> kSessionSettings{Setting::StrategyAverageLaps, Setting::StrategyMarginLaps,
                                                         Setting::StrategyTarget,      Setting::StrategyTargetAmount,
                                                         Setting::DeltaLap,            Setting::SessionFileCapMB};

}  // namespace telvane
