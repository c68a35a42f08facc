/*
 * Checks, one table row per situation, when the readouts must count as out of date. Alone or as a
 * server, the program depends on its own simulator running. A client ignores that and needs both
 * an unbroken feed and frames from a running server, so either kind of trouble makes its readouts
 * stale.
 */
#include "screen/readings/ReadoutsFreshness.h"

#include <gtest/gtest.h>

namespace telvane {
namespace {

struct FreshnessCase {
    const char* what;
    ReadingSource source;
    bool stale;
};

TEST(ReadoutsFreshnessTest, TheReadoutsAreCurrentOnlyWhileTheirSourceIsAlive) {
    using enum ConnectionMode;
    // 7 stands for a mode the program does not know; it must behave as None does and follow the
    // local simulator.
    const auto unknownMode = static_cast<ConnectionMode>(7);
    const FreshnessCase cases[] = {
        {"alone, the simulator runs", {None, true, FeedLoss::None, false}, false},
        {"alone, the simulator stopped or crashed", {None, false, FeedLoss::None, false}, true},
        {"server, the simulator runs", {Server, true, FeedLoss::None, false}, false},
        {"server, the simulator stopped", {Server, false, FeedLoss::None, false}, true},
        {"a hand-edited mode reads locally", {unknownMode, true, FeedLoss::None, false}, false},
        {"a hand-edited mode, nothing runs", {unknownMode, false, FeedLoss::None, false}, true},
        {"client, frames of a running server", {Client, false, FeedLoss::None, true}, false},
        {"client, its own simulator does not count", {Client, true, FeedLoss::None, false}, true},
        {"client, the server's simulator stopped", {Client, false, FeedLoss::None, false}, true},
        {"client, the server went silent", {Client, false, FeedLoss::Silent, true}, true},
        {"client, the server closed", {Client, true, FeedLoss::ClosedByServer, true}, true},
        {"client, the server refuses", {Client, false, FeedLoss::Refused, true}, true},
        {"client, the server is unreachable", {Client, false, FeedLoss::Unreachable, true}, true},
    };
    for (const FreshnessCase& c : cases) {
        // The row's text names the failing case, as the loop goes on after a mismatch.
        EXPECT_EQ(ReadoutsStale(c.source), c.stale) << c.what;
    }
}

}  // namespace
}  // namespace telvane
