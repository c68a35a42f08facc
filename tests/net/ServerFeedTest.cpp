#include "screen/net/ServerFeed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/FakeTickClock.h"

namespace telvane {
namespace {

using testing::FakeTickClock;

// One thing that happens to the feed at a moment of the clock, and what the feed says
// right after it.
struct Step {
    enum Event { Tick, Frame, Restart };

    std::uint32_t at;  // ms on the tick clock
    Event event;
    bool connected = false;  // Tick: the client socket as it stands
    SocketFailure failure = SocketFailure::None;
    FeedLoss loss = FeedLoss::None;
    bool drop = false;  // Tick: the connection is to be given up
};

// Ticks, with the socket connected or not and the failure of its last attempt.
Step Connected(std::uint32_t at, FeedLoss loss, bool drop = false) {
    return {at, Step::Tick, true, SocketFailure::None, loss, drop};
}
Step Apart(std::uint32_t at, SocketFailure failure, FeedLoss loss) {
    return {at, Step::Tick, false, failure, loss};
}
Step FrameAt(std::uint32_t at) { return {at, Step::Frame}; }
Step RestartAt(std::uint32_t at) { return {at, Step::Restart}; }

struct Case {
    const char* name;
    std::uint32_t start;  // the clock when the feed is made
    std::vector<Step> steps;
};

constexpr std::uint32_t kBound = ServerFeed::kSilenceMs;
constexpr std::uint32_t kGiveUp = ServerFeed::kGiveUpMs;
constexpr SocketFailure kNone = SocketFailure::None;

std::vector<Case> Cases() {
    return {
        {"frames within the bound keep it live",
         0,
         {Connected(100, FeedLoss::None), FrameAt(1500), Connected(1500 + kBound, FeedLoss::None),
          Connected(1501 + kBound, FeedLoss::Silent)}},
        {"waiting counts from the start, connected or not",
         0,
         {Apart(kBound, kNone, FeedLoss::None), Apart(kBound + 1, kNone, FeedLoss::Silent)}},
        {"a refusal shows once the bound has passed, not before",
         0,
         {Apart(100, SocketFailure::Refused, FeedLoss::None),
          Apart(kBound + 1, SocketFailure::Refused, FeedLoss::Refused)}},
        {"a closed connection is the server's doing",
         0,
         {FrameAt(500), Apart(600, SocketFailure::ClosedByPeer, FeedLoss::None),
          Apart(2501, SocketFailure::ClosedByPeer, FeedLoss::ClosedByServer)}},
        {"the latest failure names the loss, and stays while the next attempt runs",
         0,
         {Apart(2500, SocketFailure::ClosedByPeer, FeedLoss::ClosedByServer),
          Apart(3000, kNone, FeedLoss::ClosedByServer), Apart(3500, SocketFailure::Refused, FeedLoss::Refused),
          Apart(4000, kNone, FeedLoss::Refused)}},
        {"a timeout is silence, any other failure is unreachable",
         0,
         {Apart(2500, SocketFailure::TimedOut, FeedLoss::Silent),
          Apart(3000, SocketFailure::Other, FeedLoss::Unreachable),
          Apart(3500, SocketFailure::PermissionDenied, FeedLoss::Unreachable)}},
        {"a connection made after refusals that brings no frame is silence",
         0,
         {Apart(2500, SocketFailure::Refused, FeedLoss::Refused), Connected(3000, FeedLoss::Silent)}},
        {"a frame ends the loss at once",
         0,
         {Apart(2500, SocketFailure::Refused, FeedLoss::Refused), FrameAt(2600), Connected(2700, FeedLoss::None),
          Connected(2600 + kBound, FeedLoss::None)}},
        {"a restart forgets the loss and waits anew",
         0,
         {Apart(2500, SocketFailure::Refused, FeedLoss::Refused), RestartAt(5000),
          Apart(5100, SocketFailure::Refused, FeedLoss::None),
          Apart(5001 + kBound, SocketFailure::Refused, FeedLoss::Refused)}},
        {"the clock wraps",
         0xFFFFFFFFu - 999u,
         {Apart(500, kNone, FeedLoss::None), Apart(1000, kNone, FeedLoss::None), Apart(1001, kNone, FeedLoss::Silent)}},
        {"a silent connection is given up after its own grace, then its successor gets the same",
         0,
         {Connected(0, FeedLoss::None), Connected(kGiveUp, FeedLoss::Silent),
          Connected(kGiveUp + 1, FeedLoss::Silent, true), Apart(kGiveUp + 100, kNone, FeedLoss::Silent),
          Connected(kGiveUp + 200, FeedLoss::Silent), Connected(2 * kGiveUp + 200, FeedLoss::Silent),
          Connected(2 * kGiveUp + 201, FeedLoss::Silent, true)}},
        {"the connection seen on the tick after the drop is the new one",
         0,
         {Connected(0, FeedLoss::None), Connected(kGiveUp + 1, FeedLoss::Silent, true),
          Connected(kGiveUp + 2, FeedLoss::Silent), Connected(2 * kGiveUp + 2, FeedLoss::Silent),
          Connected(2 * kGiveUp + 3, FeedLoss::Silent, true)}},
        {"frames on a connection keep it however old it is",
         0,
         {Connected(0, FeedLoss::None), FrameAt(kGiveUp), Connected(kGiveUp + 5000, FeedLoss::Silent),
          Connected(2 * kGiveUp, FeedLoss::Silent), Connected(2 * kGiveUp + 1, FeedLoss::Silent, true)}},
        {"a frame before the first connected tick starts the connection's grace",
         0,
         {FrameAt(100), Connected(100 + kGiveUp, FeedLoss::Silent), Connected(101 + kGiveUp, FeedLoss::Silent, true)}},
    };
}

TEST(ServerFeedTest, LossAndItsReasonFollowTheFramesAndTheSocket) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        FakeTickClock clock;
        clock.now = c.start;
        ServerFeed feed(clock);
        EXPECT_EQ(feed.loss(), FeedLoss::None);
        for (const Step& step : c.steps) {
            SCOPED_TRACE("at " + std::to_string(step.at));
            clock.now = step.at;
            bool drop = false;
            switch (step.event) {
                case Step::Tick:
                    drop = feed.Observe(step.connected, step.failure, "");
                    break;
                case Step::Frame:
                    feed.FrameArrived();
                    break;
                case Step::Restart:
                    feed.Restart();
                    break;
            }
            EXPECT_EQ(feed.loss(), step.loss);
            EXPECT_EQ(drop, step.drop);
        }
    }
}

TEST(ServerFeedTest, TheSystemsWordsGoWithTheFailureThatNamesTheLoss) {
    FakeTickClock clock;
    ServerFeed feed(clock);
    clock.now += kBound + 1;
    feed.Observe(false, SocketFailure::Other, "Network unreachable");
    EXPECT_EQ(feed.loss(), FeedLoss::Unreachable);
    EXPECT_EQ(feed.systemReason(), "Network unreachable");

    // An attempt under way keeps them; a new failure replaces them.
    feed.Observe(false, SocketFailure::None, "");
    EXPECT_EQ(feed.systemReason(), "Network unreachable");
    feed.Observe(false, SocketFailure::Refused, "Connection refused");
    EXPECT_EQ(feed.systemReason(), "Connection refused");

    // A connection, a frame and a restart each leave no failure behind.
    feed.Observe(true, SocketFailure::None, "");
    EXPECT_EQ(feed.systemReason(), "");
    feed.Observe(false, SocketFailure::Other, "Host unreachable");
    feed.FrameArrived();
    EXPECT_EQ(feed.systemReason(), "");
    feed.Observe(false, SocketFailure::Other, "Host unreachable");
    feed.Restart();
    EXPECT_EQ(feed.systemReason(), "");
}

}  // namespace
}  // namespace telvane
