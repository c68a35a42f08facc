#include "screen/laps/LapDelta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace telvane {
namespace {

// The reference lap: 2000 m, the first half at 50 m/s and the second at 25 m/s, traced
// every 10 m from 10 m on. Its time at any distance is known exactly, and linear between
// the points, so interpolation must hit it.
constexpr float kLength = 2000;
double ReferenceTime(double metres) { return metres <= 1000 ? metres / 50 : 20 + (metres - 1000) / 25; }

std::vector<TracePoint> ReferenceTrace() {
    std::vector<TracePoint> trace;
    for (int metres = 10; metres <= kLength; metres += 10) {
        TracePoint p;
        p.Distance = static_cast<float>(metres);
        p.Elapsed = static_cast<float>(ReferenceTime(metres));
        trace.push_back(p);
    }
    return trace;
}

TracePoint Point(float distance, float elapsed) {
    TracePoint p;
    p.Distance = distance;
    p.Elapsed = elapsed;
    return p;
}

struct Lookup {
    float distance;
    float elapsed;
    std::optional<double> delta;
};

void ExpectLookups(const LapDelta& delta, const std::vector<Lookup>& lookups) {
    for (const Lookup& l : lookups) {
        const std::optional<double> got = delta.At(l.distance, l.elapsed);
        ASSERT_EQ(got.has_value(), l.delta.has_value()) << "at " << l.distance << " m";
        if (l.delta) {
            EXPECT_NEAR(*got, *l.delta, 1e-4) << "at " << l.distance << " m";
        }
    }
}

struct DeltaCase {
    std::string name;
    float currentLapLength;  // 0: not known
    std::vector<Lookup> lookups;  // asked in this order of the same delta
};

class LapDeltaTest : public ::testing::TestWithParam<DeltaCase> {};

TEST_P(LapDeltaTest, AgainstTheKnownReference) {
    const LapDelta delta(ReferenceTrace(), GetParam().currentLapLength);
    ASSERT_TRUE(delta.HasReference());
    ExpectLookups(delta, GetParam().lookups);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, LapDeltaTest,
    ::testing::Values(
        DeltaCase{"OnTracePoints", 0, {{500, 10.5f, 0.5}, {1000, 19.75f, -0.25}, {1500, 40, 0}}},
        // 1005 m is 20.2 s into the reference: 0.2 s ahead; 995 m is 19.9 s.
        DeltaCase{"BetweenTracePoints", 0, {{1005, 20, -0.2}, {995, 20, 0.1}, {1002.5f, 20.1f, 0}}},
        // Before its first point at 10 m the reference runs from the line at 0 s.
        DeltaCase{"BeforeTheFirstPoint", 0, {{0, 0, 0}, {5, 0.3f, 0.2}, {-3, 0.05f, 0.05}}},
        DeltaCase{"PastTheLastPoint", 0, {{2000, 61, 1}, {2040, 61.5f, 1.5}}},
        // A pit lane, a reset, the line: each answer stands on its own.
        DeltaCase{"DistanceThatJumps",
                  0,
                  {{1500, 41, 1}, {200, 4, 0}, {1999, 59.5f, -0.46}, {10, 0.2f, 0}, {1000, 20, 0}, {300, 6.5f, 0.5},
                   {1500, 39, -1}}},
        // The current lap is 2200 m: 1100 m into it is halfway, 1000 m into the reference.
        DeltaCase{"ALongerCurrentLapIsComparedAtTheSameFraction", 2200,
                  {{1100, 20, 0}, {2200, 60.5f, 0.5}, {550, 11, 1}}},
        DeltaCase{"AShorterCurrentLapIsComparedAtTheSameFraction", 1000, {{500, 20, 0}, {250, 10.5f, 0.5}}},
        DeltaCase{"AnUnknownLengthComparesAtTheSameMetre", 0, {{1100, 24, 0}}},
        DeltaCase{"NotANumber", 0, {{kNaN, 10, {}}, {500, kNaN, {}}, {kInfinity, 10, {}}}}),
    [](const ::testing::TestParamInfo<DeltaCase>& info) { return info.param.name; });

struct TraceCase {
    std::string name;
    std::vector<TracePoint> trace;
    std::vector<Lookup> lookups;  // none when the trace gives no delta
};

class ReferenceTraceTest : public ::testing::TestWithParam<TraceCase> {};

TEST_P(ReferenceTraceTest, WhatTheTraceAllows) {
    const LapDelta delta(GetParam().trace);
    EXPECT_EQ(delta.HasReference(), !GetParam().lookups.empty());
    if (GetParam().lookups.empty()) {
        EXPECT_FALSE(delta.At(100, 5));
        EXPECT_FALSE(delta.At(0, 0));
    }
    ExpectLookups(delta, GetParam().lookups);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceTraceTest,
    ::testing::Values(
        TraceCase{"EmptyTrace", {}, {}},
        TraceCase{"OnePoint", {Point(100, 5)}, {}},
        TraceCase{"OnePointOnTheLine", {Point(0, 0)}, {}},
        TraceCase{"OnePointAndItsRepeats", {Point(100, 5), Point(100, 5), Point(50, 2)}, {}},
        TraceCase{"OnePointAndPointsThatAreNotNumbers", {Point(kNaN, 1), Point(100, 5), Point(200, kNaN)}, {}},
        TraceCase{"TwoPoints", {Point(100, 5), Point(200, 8)}, {{150, 7, 0.5}, {50, 2.5f, 0}, {300, 9, 1}}},
        // Its first point is on the line with a time of its own.
        TraceCase{"StartingOnTheLine", {Point(0, 0.5f), Point(100, 5.5f)}, {{0, 0.5f, 0}, {50, 3, 0}}},
        // A point that goes back or stays, or is not a number, is left out.
        TraceCase{"PointsThatDoNotMoveForward",
                  {Point(100, 5), Point(90, 99), Point(100, 99), Point(kNaN, 99), Point(-5, 99), Point(200, 8)},
                  {{150, 6.5f, 0}, {95, 4.75f, 0}}}),
    [](const ::testing::TestParamInfo<TraceCase>& info) { return info.param.name; });

TEST(LapDelta, WithoutAReferenceNoDelta) {
    const LapDelta none;
    EXPECT_FALSE(none.HasReference());
    EXPECT_FALSE(none.At(100, 5));
}

}  // namespace
}  // namespace telvane
