#include "screen/laps/ReferenceLap.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screen/laps/LapSelection.h"
#include "tests/laps/SyntheticLaps.h"

namespace telvane {
namespace {

using testing::Lap;
using testing::LapFault;

constexpr std::int32_t kStored = 100;  // the number of the store's lap in these cases
constexpr std::int32_t kNone = 0;

struct ReferenceCase {
    std::string name;
    std::vector<LapRecord> session;  // numbered 1, 2, ... by the cases
    std::optional<LapRecord> stored;
    DeltaReference which;
    std::int32_t expected;  // the chosen lap's number
};

class ReferenceLapTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceLapTest, PicksTheFastestGreenLap) {
    const ReferenceCase& c = GetParam();
    const LapRecord* chosen = ReferenceLap(c.which, c.session, c.stored ? &*c.stored : nullptr);
    EXPECT_EQ(chosen ? chosen->Number : kNone, c.expected);
    if (chosen && chosen->Number != kStored) {
        EXPECT_EQ(chosen, &c.session[static_cast<std::size_t>(chosen->Number - 1)]) << "a lap of the span itself";
    }
}

const std::vector<LapRecord> kSession = {
    Lap(2, 91, LapFault::None, 1),       Lap(2, 80, LapFault::InLap, 2),  Lap(2, 80, LapFault::OutLap, 3),
    Lap(2, 60, LapFault::Garage, 4),     Lap(2, 50, LapFault::Incomplete, 5), Lap(2, 0, LapFault::None, 6),
    Lap(2, 89.5, LapFault::None, 7),     Lap(2, 89.5, LapFault::None, 8), Lap(2, 90, LapFault::None, 9)};

INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceLapTest,
    ::testing::Values(
        ReferenceCase{"SessionBestIgnoresLapsThatDoNotCountAndTakesTheFirstOfEquals", kSession, {},
                      DeltaReference::SessionBest, 7},
        ReferenceCase{"SessionBestIgnoresAFasterStoredLap", kSession, Lap(2, 85, LapFault::None, kStored),
                      DeltaReference::SessionBest, 7},
        ReferenceCase{"AllTimeBestFromTheStore", kSession, Lap(2, 85, LapFault::None, kStored),
                      DeltaReference::AllTimeBest, kStored},
        ReferenceCase{"AllTimeBestFromThisSessionWhenTheStoreIsSlower", kSession,
                      Lap(2, 89.75, LapFault::None, kStored), DeltaReference::AllTimeBest, 7},
        ReferenceCase{"AllTimeBestWithAnEmptyStore", kSession, {}, DeltaReference::AllTimeBest, 7},
        ReferenceCase{"AStoredLapThatDoesNotCountIsPassedOver", kSession,
                      Lap(2, 70, LapFault::OutLap, kStored), DeltaReference::AllTimeBest, 7},
        ReferenceCase{"AllTimeBestBeforeTheFirstGreenLapOfTheSession", {Lap(2, 80, LapFault::OutLap, 1)},
                      Lap(2, 92, LapFault::None, kStored), DeltaReference::AllTimeBest, kStored},
        ReferenceCase{"NoGreenLapNoReference", {Lap(2, 80, LapFault::OutLap, 1)}, {}, DeltaReference::AllTimeBest,
                      kNone},
        ReferenceCase{"NoLapsNoReference", {}, {}, DeltaReference::SessionBest, kNone}),
    [](const ::testing::TestParamInfo<ReferenceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace telvane
