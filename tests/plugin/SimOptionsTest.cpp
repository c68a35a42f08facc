// The host simulator's command line.
#include "tools/host/SimOptions.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace telvane::testing {
namespace {

bool Parse(std::vector<std::string_view> args, SimOptions& options, std::string& error) {
    return ParseSimOptions(args, options, error);
}

TEST(SimOptions, DefaultsWithoutArguments) {
    SimOptions options;
    std::string error;
    ASSERT_TRUE(Parse({}, options, error));
    EXPECT_TRUE(options.PluginPath.empty());
    EXPECT_FALSE(options.Once);
    EXPECT_EQ(options.Seed, 1u);
    EXPECT_EQ(options.Run.TelemetryRate, 90.0);
    EXPECT_EQ(options.Run.ScoringRate, 5.0);
    EXPECT_EQ(options.Run.Speedup, 1.0);
    EXPECT_EQ(options.Run.Duration, 0.0);
}

TEST(SimOptions, ReadsEveryOptionInBothSpellings) {
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"--plugin", "/x/p.so", "--duration", "2.5", "--rate", "60", "--scoring-rate",
                                         "2", "--seed", "42", "--speedup", "8", "--once"},
          std::vector<std::string_view>{"--plugin=/x/p.so", "--duration=2.5", "--rate=60", "--scoring-rate=2",
                                         "--seed=42", "--speedup=8", "--once"}}) {
        SimOptions options;
        std::string error;
        ASSERT_TRUE(Parse(args, options, error)) << error;
        EXPECT_EQ(options.PluginPath, "/x/p.so");
        EXPECT_EQ(options.Run.Duration, 2.5);
        EXPECT_EQ(options.Run.TelemetryRate, 60.0);
        EXPECT_EQ(options.Run.ScoringRate, 2.0);
        EXPECT_EQ(options.Seed, 42u);
        EXPECT_EQ(options.Run.Speedup, 8.0);
        EXPECT_TRUE(options.Once);
    }
}

TEST(SimOptions, RefusesWhatItCannotUse) {
    const std::vector<std::vector<std::string_view>> bad{
        {"--rate", "0"},          {"--rate", "fast"},   {"--scoring-rate", "-1"}, {"--duration", "-2"},
        {"--speedup", "0"},       {"--seed", "-3"},     {"--seed", "1.5"},        {"--seed"},
        {"--plugin="},            {"--once=yes"},       {"--frobnicate"},         {"extra"},
        {"--duration", "1e400"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.front());
        SimOptions options;
        std::string error;
        EXPECT_FALSE(Parse(args, options, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(SimOptions, HelpIsAnOptionToo) {
    SimOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--help"}, options, error));
    EXPECT_TRUE(options.Help);
    EXPECT_NE(SimUsage().find("--scoring-rate"), std::string::npos);
}

}  // namespace
}  // namespace telvane::testing
