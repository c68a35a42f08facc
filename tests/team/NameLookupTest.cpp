// The broker's name looked up the system's way, and on a worker that a waiter may leave
// behind: the outcome comes once the lookup ends, and an abandoned worker lets go of all
// it owns when it does.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "screen/team/NameLookup.h"
#include "screen/team/PendingLookup.h"
#include "tests/team/Eventually.h"
#include "tests/team/HeldLookup.h"

namespace telvane {
namespace {

using namespace std::chrono_literals;
using testing::Eventually;
using testing::HeldLookup;

TEST(NameLookupTest, TheSystemFindsANameOrSaysWhyNot) {
    struct Case {
        const char* host;
        bool found;
    };
    const std::vector<Case> cases = {
        {"localhost", true},
        {"127.0.0.1", true},
        {"broker.telvane.invalid", false},  // .invalid never resolves
    };
    for (const Case& c : cases) {
        const NameLookupOutcome outcome = LookUpName(c.host);
        EXPECT_EQ(outcome.found, c.found) << c.host << ": " << outcome.reason;
        EXPECT_EQ(outcome.reason.empty(), c.found) << c.host << ": the words go with a name not found";
    }
}

TEST(PendingLookupTest, TheOutcomeComesOnceTheLookupEnds) {
    for (const bool found : {true, false}) {
        SCOPED_TRACE(found ? "found" : "not found");
        HeldLookup held({found, found ? "" : "no such name"});
        const std::optional<PendingLookup> lookup = PendingLookup::Start(held.lookUp(), "broker.example");
        ASSERT_TRUE(lookup.has_value());
        ASSERT_TRUE(Eventually([&] { return !held.asked().empty(); }));
        EXPECT_EQ(held.asked(), "broker.example");
        EXPECT_FALSE(lookup->Wait(50ms).has_value()) << "no outcome while the lookup holds";
        held.Release();
        std::optional<NameLookupOutcome> outcome;
        ASSERT_TRUE(Eventually([&] { return (outcome = lookup->Wait(50ms)).has_value(); }));
        EXPECT_EQ(outcome->found, found);
        EXPECT_EQ(outcome->reason, found ? "" : "no such name");
        EXPECT_TRUE(lookup->Wait(0ms).has_value()) << "the outcome stays";
    }
}

TEST(PendingLookupTest, AnAbandonedLookupLetsGoOfWhatItOwnsWhenItEnds) {
    HeldLookup held;
    std::optional<PendingLookup> lookup = PendingLookup::Start(held.lookUp(), "broker.example");
    ASSERT_TRUE(lookup.has_value());
    ASSERT_TRUE(Eventually([&] { return !held.asked().empty(); }));
    lookup.reset();  // the waiter gives up and goes
    EXPECT_FALSE(held.LetGo()) << "the worker still holds its lookup";
    held.Release();
    EXPECT_TRUE(Eventually([&] { return held.LetGo(); }));
}

}  // namespace
}  // namespace telvane
