// A car's live messages: whole first and at least once a second, in between only what
// shows otherwise than in the message before; read in turn by a watcher, they give back
// every reading.
#include "screen/team/LiveStream.h"

#include <gtest/gtest.h>

#include "screen/team/TeamWatcher.h"
#include "tests/team/TeamSamples.h"

namespace telvane {
namespace {

using testing::SampleLive;

TeamLive WithSpeed(float speed) {
    TeamLive live = SampleLive();
    live.SpeedKmh = speed;
    return live;
}

TEST(LiveStreamTest, WholeAtFirstAndEverySecondOnlyChangesBetween) {
    TeamLive braking = WithSpeed(180);
    braking.BrakeTemp[0] = 610;
    const struct {
        std::uint32_t atMs;
        TeamLive live;
        LiveMembers carried;  // none set: whole
    } steps[] = {
        {5000, SampleLive(), {}},
        {5100, WithSpeed(200), LiveMembers().set(2)},
        {5200, braking, LiveMembers().set(2).set(11)},
        {5999, WithSpeed(180), LiveMembers().set(11)},
        {6000, WithSpeed(170), {}},
        {6100, WithSpeed(160), LiveMembers().set(2)},
        {9000, WithSpeed(150), {}},  // after a pause (a car standing sends nothing), whole
    };
    LiveStream stream;
    int sequence = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.atMs);
        const TeamLiveUpdate update = stream.Next(step.live, step.atMs);
        EXPECT_EQ(update.Sequence, sequence++);
        EXPECT_EQ(update.Members, step.carried.any() ? step.carried : LiveMembers().set());
        EXPECT_EQ(update.Live, step.live);
    }
}

TEST(LiveStreamTest, TheSequenceCountsToItsEndAndStartsAgain) {
    LiveStream stream;
    for (int i = 0; i < kLiveSequences; ++i) ASSERT_EQ(stream.Next(WithSpeed(static_cast<float>(i % 2)), 0).Sequence, i);
    EXPECT_EQ(stream.Next(SampleLive(), 0).Sequence, 0);
}

// Readings of a lap's worth of braking and accelerating, at 10 Hz, carried, streamed,
// written, and read by a watcher: it holds each reading as the car carried it.
TEST(LiveStreamTest, AWatcherReadingTheStreamHoldsEveryReading) {
    LiveStream stream;
    TeamWatcher watcher("Blue");
    for (int n = 0; n < 40; ++n) {
        TeamLive live = SampleLive(n / 20);
        live.SpeedKmh = 120.4f + static_cast<float>(n % 13) * 11.3f;
        live.EngineRpm = 7000.6f + static_cast<float>(n) * 37.2f;
        live.Fuel = 41.25f - static_cast<float>(n) * 0.0041f;
        live.TyreTemp[n % 12] += static_cast<float>(n) * 0.35f;
        live.BrakeTemp[n % 4] = 300.5f + static_cast<float>(n * 7 % 50) * 9.1f;
        const TeamLive carried = CarriedLive(live);
        const std::string message = WriteTeamMessage(stream.Next(carried, static_cast<std::uint32_t>(n) * 100));
        ASSERT_EQ(watcher.Receive(TeamTopic("Blue", "car1", TeamMessageKind::Live), message, 0), WatchVerdict::Taken) << message;
        ASSERT_EQ(watcher.cars().at("car1").live, carried) << "reading " << n << ": " << message;
    }
}

}  // namespace
}  // namespace telvane
