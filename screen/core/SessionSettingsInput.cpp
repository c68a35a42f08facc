/*
 * Carries the session settings to the dialog's typed form and back. InputOf turns the stored
 * values into text and two flags; ApplyInput checks the numbers through FirstInvalid before it
 * changes any setting. Checking and converting both go through ValueOf, so a number that passes
 * the check also converts. SessionNumber is the shared index into the ranges and the typed texts.
 */
#include "screen/core/SessionSettingsInput.h"

#include <string_view>

#include "screen/core/TypedNumber.h"

namespace telvane {
namespace {

// Indexed by SessionNumber, so the rows must keep the enum's order.
constexpr std::array<WholeRange, kSessionNumberCount> kRanges{{
    {1, 50},      // VoltesMitjana
    {0, 20},      // VoltesMarge
    {1, 999},     // QuantitatObjectiu: laps or minutes
    {10, 100000}, // MidaMaximaMB: 10 MB holds a few hundred laps; 100 GB is more than a disk spares
}};

std::size_t IndexOf(SessionNumber number) { return static_cast<std::size_t>(number); }

std::optional<std::int32_t> ValueOf(const SessionSettingsInput& input, SessionNumber number) {
    const WholeRange range = RangeOf(number);
    return TypedWhole(input.numbers[IndexOf(number)], range.least, range.most);
}

}  // namespace

WholeRange RangeOf(SessionNumber number) { return kRanges[IndexOf(number)]; }

std::string RangeText(SessionNumber number) {
    const WholeRange range = RangeOf(number);
    return std::to_string(range.least) + "\u2013" + std::to_string(range.most);
}

SessionSettingsInput InputOf(const Settings& s) {
    SessionSettingsInput input;
    // In SessionNumber order as well; the defaults give "5", "1", "10", "500".
    input.numbers = {std::to_string(s.StrategyAverageLaps), std::to_string(s.StrategyMarginLaps),
                     std::to_string(s.StrategyTargetAmount), std::to_string(s.SessionFileCapMB)};
    // Any word other than "Minuts" counts as laps, so applying the input writes "Voltes" in its
    // place; DeltaLap falls back to the session best in the same way.
    input.targetMinutes = s.StrategyTarget == kTargetMinutes;
    input.allTimeBest = s.DeltaLap == kDeltaAllTimeBest;
    return input;
}

std::optional<SessionNumber> FirstInvalid(const SessionSettingsInput& input) {
    for (std::size_t i = 0; i < kSessionNumberCount; ++i) {
        const auto number = static_cast<SessionNumber>(i);
        // With "5", "21", "10", "500" the margin is over its 20, so MarginLaps is returned and the
        // later numbers are not looked at.
        if (!ValueOf(input, number)) return number;
    }
    return std::nullopt;
}

bool ApplyInput(const SessionSettingsInput& input, Settings& s) {
    // Must stay first: it makes the dereferences below valid and keeps a refused input from
    // changing only some of the settings.
    if (FirstInvalid(input)) return false;
    // Within their ranges, the first three fit 16 bits.
    s.StrategyAverageLaps = static_cast<std::int16_t>(*ValueOf(input, SessionNumber::AverageLaps));
    s.StrategyMarginLaps = static_cast<std::int16_t>(*ValueOf(input, SessionNumber::MarginLaps));
    s.StrategyTargetAmount = static_cast<std::int16_t>(*ValueOf(input, SessionNumber::TargetAmount));
    // Kept in 32 bits, as the cap may reach 100000 and 16 bits end at 32767.
    s.SessionFileCapMB = *ValueOf(input, SessionNumber::FileCapMB);
    s.StrategyTarget = input.targetMinutes ? kTargetMinutes : kTargetLaps;
    s.DeltaLap = input.allTimeBest ? kDeltaAllTimeBest : kDeltaSessionBest;
    return true;
}

}  // namespace telvane
