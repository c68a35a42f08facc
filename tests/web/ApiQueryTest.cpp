// The history endpoints' query rule, and the thinning of a trace for the charts.
#include "screen/web/ApiQuery.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/web/TraceThinning.h"
#include "tests/history/SampleLaps.h"

namespace telvane {
namespace {

TEST(ApiQuery, OnlyOneNamedParameterOfPlainDigitsWithinItsBoundIsANumber) {
    struct Case {
        std::string query;
        std::optional<std::int64_t> value;
    };
    const Case cases[] = {
        {"lap=0", 0},
        {"lap=42", 42},
        {"lap=007", 7},
        {"lap=1000", 1000},  // the bound itself
        {"lap=1001", std::nullopt},
        {"lap=99999999999999999999999", std::nullopt},  // past 64 bits
        {"lap=999999999999999999", std::nullopt},       // 18 digits, past the bound
        {"", std::nullopt},
        {"lap", std::nullopt},
        {"lap=", std::nullopt},
        {"lap=-1", std::nullopt},
        {"lap=+1", std::nullopt},
        {"lap=1e3", std::nullopt},
        {"lap=0x10", std::nullopt},
        {"lap=%31", std::nullopt},
        {"lap= 1", std::nullopt},
        {"lap=1 ", std::nullopt},
        {"lap=1&lap=2", std::nullopt},
        {"lap=1&x=2", std::nullopt},
        {"x=1&lap=2", std::nullopt},
        {"lap=1&", std::nullopt},
        {"LAP=1", std::nullopt},
        {"laps=1", std::nullopt},
        {"lap=../../etc/passwd", std::nullopt},
        {"lap=\xef\xbc\x91", std::nullopt},  // a full-width digit
        {std::string("lap=1\0", 6), std::nullopt},
        {"lap=" + std::string(70, '1'), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(OnlyNumberParameter(c.query, "lap", 1000), c.value);
    }
}

TEST(ApiQuery, TheTargetSplitsAtTheFirstQuestionMark) {
    EXPECT_EQ(SplitTarget("/api/laps?session=3").path, "/api/laps");
    EXPECT_EQ(SplitTarget("/api/laps?session=3").query, "session=3");
    EXPECT_EQ(SplitTarget("/api/laps?a?b").query, "a?b");
    EXPECT_EQ(SplitTarget("/api/laps").query, "");
}

TEST(TraceThinning, KeepsTheEndsAndEvenStepsWithinTheBound) {
    const auto trace = testing::SampleTrace(2001);
    for (const std::size_t bound : {2u, 3u, 500u, 2000u}) {
        SCOPED_TRACE(bound);
        const auto thin = ThinTrace(trace, bound);
        ASSERT_EQ(thin.size(), bound);
        EXPECT_EQ(thin.front(), trace.front());
        EXPECT_EQ(thin.back(), trace.back());
        for (std::size_t i = 1; i < thin.size(); ++i) EXPECT_GT(thin[i].Distance, thin[i - 1].Distance);
    }
    EXPECT_EQ(ThinTrace(trace, 2001), trace);
    EXPECT_EQ(ThinTrace(trace, 5000), trace);
    EXPECT_EQ(ThinTrace(trace, 0).size(), 2u);
    EXPECT_TRUE(ThinTrace({}, 10).empty());
}

}  // namespace
}  // namespace telvane
