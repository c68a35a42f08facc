// The strategy settings as typed: each number is a whole number within its range or the
// input is refused, naming the first number that is not, and nothing changes.
#include "screen/core/SessionSettingsInput.h"

#include <gtest/gtest.h>

namespace telvane {
namespace {

SessionSettingsInput Typed(std::string average, std::string margin, std::string amount, std::string capMB) {
    SessionSettingsInput input;
    input.numbers = {std::move(average), std::move(margin), std::move(amount), std::move(capMB)};
    return input;
}

TEST(SessionSettingsInput, TheStoredValuesComeBackAsTheyAre) {
    Settings settings;
    settings.StrategyAverageLaps = 7;
    settings.StrategyMarginLaps = 2;
    settings.StrategyTarget = kTargetMinutes;
    settings.StrategyTargetAmount = 45;
    settings.DeltaLap = kDeltaAllTimeBest;
    settings.SessionFileCapMB = 250;
    const SessionSettingsInput input = InputOf(settings);
    EXPECT_EQ(input.numbers, (std::array<std::string, 4>{"7", "2", "45", "250"}));
    EXPECT_TRUE(input.targetMinutes);
    EXPECT_TRUE(input.allTimeBest);

    Settings copy = Settings{};
    ASSERT_TRUE(ApplyInput(input, copy));
    EXPECT_EQ(copy, settings);
}

TEST(SessionSettingsInput, AValidInputSetsEverySettingOfTheSection) {
    SessionSettingsInput input = Typed(" 12 ", "0", "999", "100000");
    input.targetMinutes = true;
    Settings settings;
    ASSERT_FALSE(FirstInvalid(input).has_value());
    ASSERT_TRUE(ApplyInput(input, settings));
    EXPECT_EQ(settings.StrategyAverageLaps, 12);
    EXPECT_EQ(settings.StrategyMarginLaps, 0);
    EXPECT_EQ(settings.StrategyTargetAmount, 999);
    EXPECT_EQ(settings.SessionFileCapMB, 100000);
    EXPECT_EQ(settings.StrategyTarget, "Minuts");
    EXPECT_EQ(settings.DeltaLap, "MillorSessio");

    input.targetMinutes = false;
    input.allTimeBest = true;
    ASSERT_TRUE(ApplyInput(input, settings));
    EXPECT_EQ(settings.StrategyTarget, "Voltes");
    EXPECT_EQ(settings.DeltaLap, "MillorHistoric");
}

TEST(SessionSettingsInput, EachRangeTakesBothItsEndsAndNothingBeyond) {
    for (std::size_t i = 0; i < kSessionNumberCount; ++i) {
        const auto number = static_cast<SessionNumber>(i);
        const WholeRange range = RangeOf(number);
        SCOPED_TRACE(RangeText(number));
        for (const std::int32_t value : {range.least, range.most, range.least - 1, range.most + 1}) {
            SessionSettingsInput input = InputOf(Settings{});
            input.numbers[i] = std::to_string(value);
            const bool inside = value >= range.least && value <= range.most;
            EXPECT_EQ(FirstInvalid(input), inside ? std::nullopt : std::optional(number)) << value;
        }
    }
    EXPECT_EQ(RangeText(SessionNumber::AverageLaps), "1\u201350");
}

TEST(SessionSettingsInput, AWrongNumberIsNamedAndChangesNothing) {
    const struct Case {
        const char* what;
        SessionSettingsInput input;
        SessionNumber wrong;
    } cases[] = {
        {"empty", Typed("", "1", "10", "500"), SessionNumber::AverageLaps},
        {"blanks only", Typed("  ", "1", "10", "500"), SessionNumber::AverageLaps},
        {"zero laps to average", Typed("0", "1", "10", "500"), SessionNumber::AverageLaps},
        {"more laps than the memory keeps", Typed("65", "1", "10", "500"), SessionNumber::AverageLaps},
        {"a decimal", Typed("5", "1.5", "10", "500"), SessionNumber::MarginLaps},
        {"a decimal comma", Typed("5", "1,5", "10", "500"), SessionNumber::MarginLaps},
        {"a negative margin", Typed("5", "-1", "10", "500"), SessionNumber::MarginLaps},
        {"a plus sign", Typed("5", "+1", "10", "500"), SessionNumber::MarginLaps},
        {"a word", Typed("5", "1", "ten", "500"), SessionNumber::TargetAmount},
        {"no target", Typed("5", "1", "0", "500"), SessionNumber::TargetAmount},
        {"a number and a word", Typed("5", "1", "10 laps", "500"), SessionNumber::TargetAmount},
        {"an exponent", Typed("5", "1", "10", "5e2"), SessionNumber::FileCapMB},
        {"a cap too small to hold a lap's trace", Typed("5", "1", "10", "9"), SessionNumber::FileCapMB},
        {"beyond 32 bits", Typed("5", "1", "10", "99999999999"), SessionNumber::FileCapMB},
        {"a digit of another script", Typed("5", "1", "10", "\xd9\xa5"), SessionNumber::FileCapMB},
        {"the first of two wrong ones", Typed("5", "x", "10", "x"), SessionNumber::MarginLaps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FirstInvalid(c.input), c.wrong);
        Settings settings;
        settings.StrategyAverageLaps = 3;
        const Settings before = settings;
        EXPECT_FALSE(ApplyInput(c.input, settings));
        EXPECT_EQ(settings, before);
    }
}

}  // namespace
}  // namespace telvane
