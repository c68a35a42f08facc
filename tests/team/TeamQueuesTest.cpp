// What a panel sends, before the link: live readings only when changed and at the set
// rate, and the outbox's bounds when the broker is away.
#include "screen/team/LiveRate.h"
#include "screen/team/TeamOutbox.h"

#include <gtest/gtest.h>

#include "tests/team/TeamSamples.h"

namespace telvane {
namespace {

using testing::SampleLive;

TEST(LiveRateTest, SendsOnlyChangesAndNoFasterThanTheRate) {
    LiveRate rate(5);  // one every 200 ms
    TeamLive live = SampleLive();
    EXPECT_TRUE(rate.Admit(live, 1000));
    live.SpeedKmh += 1;
    EXPECT_FALSE(rate.Admit(live, 1199));
    EXPECT_TRUE(rate.Admit(live, 1200));
    EXPECT_FALSE(rate.Admit(live, 5000)) << "unchanged, however late";
    live.Gear = 2;
    EXPECT_TRUE(rate.Admit(live, 5000));
}

TEST(LiveRateTest, KeepsTheRateWithinItsRange) {
    EXPECT_EQ(LiveRate(0).hz(), kMinLiveHz);
    EXPECT_EQ(LiveRate(100).hz(), kMaxLiveHz);
    LiveRate fastest(20);
    TeamLive live = SampleLive();
    EXPECT_TRUE(fastest.Admit(live, 0));
    live.Fuel -= 0.01f;
    EXPECT_FALSE(fastest.Admit(live, 49));
    EXPECT_TRUE(fastest.Admit(live, 50));
}

OutgoingMessage Message(TeamMessageKind kind, int n) { return {kind, "t", std::to_string(n)}; }

TEST(TeamOutboxTest, DropsTheOldestLiveReadingsFirstAndGivesLapsFirst) {
    TeamOutbox outbox(OutboxLimits{2, 3});
    for (int i = 1; i <= 4; ++i) outbox.Push(Message(TeamMessageKind::Live, i));
    outbox.Push(Message(TeamMessageKind::Lap, 10));
    outbox.Push(Message(TeamMessageKind::Lap, 11));
    const OutboxCounts counts = outbox.counts();
    EXPECT_EQ(counts.live, 2u);
    EXPECT_EQ(counts.droppedLive, 2u);
    EXPECT_EQ(counts.laps, 2u);
    std::vector<std::string> order;
    while (auto m = outbox.Take()) order.push_back(m->payload);
    EXPECT_EQ(order, (std::vector<std::string>{"10", "11", "3", "4"}));
}

TEST(TeamOutboxTest, KeepsLapsUpToItsBoundAndUnconfirmedOnesComeBackFirst) {
    TeamOutbox outbox(OutboxLimits{2, 3});
    for (int i = 1; i <= 4; ++i) outbox.Push(Message(TeamMessageKind::Lap, i));
    EXPECT_EQ(outbox.counts().droppedLaps, 1u) << "past the bound the oldest lap goes";
    const auto first = outbox.Take();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->payload, "2");
    outbox.Return({*first});
    std::vector<std::string> order;
    while (auto m = outbox.Take()) order.push_back(m->payload);
    EXPECT_EQ(order, (std::vector<std::string>{"2", "3", "4"}));
}

}  // namespace
}  // namespace telvane
