// What a car sends of its live readings tick by tick: a watcher that lost a change (QoS 0)
// right before the car stood still is whole again a second later, and a car that stands
// still sends one whole message after its last change, then nothing.
#include "screen/team/LiveFeed.h"

#include <gtest/gtest.h>

#include <set>

#include "screen/team/TeamTopic.h"
#include "screen/team/TeamWatcher.h"
#include "tests/team/TeamSamples.h"

namespace telvane {
namespace {

// A car that slows down and stops in the garage, engine off, then stands a minute: ticks
// every 50 ms, its feed at 20 Hz, what it sends read by a watcher unless `lost` names it.
struct StandingCar {
    explicit StandingCar(std::set<std::uint32_t> lost) : lost_(std::move(lost)) {}

    void Run() {
        TeamLive live = testing::SampleLive();
        live.InPits = false;
        for (std::uint32_t t = 0; t < 60000; t += 50) {
            if (t < 300) live.SpeedKmh = 120.f - static_cast<float>(t) * 0.4f;
            if (t == 300) {
                live.SpeedKmh = 0;
                live.EngineRpm = 0;
                live.InPits = true;
            }
            const std::optional<TeamLiveUpdate> update = feed_.Next(live, t);
            if (!update) continue;
            if (t >= 300) sentAfterStopping.push_back(t);
            if (!lost_.contains(t)) watcher.Receive(TeamTopic("Blue", "car1", TeamMessageKind::Live), WriteTeamMessage(*update), t);
        }
        last = CarriedLive(live);
    }

    TeamWatcher watcher{"Blue"};
    TeamLive last;
    std::vector<std::uint32_t> sentAfterStopping;

private:
    LiveFeed feed_{20};
    std::set<std::uint32_t> lost_;
};

TEST(LiveFeedTest, AWatcherIsWholeAgainAfterALostChangeWhenTheCarThenStandsStill) {
    const struct {
        const char* what;
        std::set<std::uint32_t> lost;
    } cases[] = {
        {"nothing lost", {}},
        {"the change before the last lost", {250}},
        {"the last change lost", {300}},
        {"the first, whole message lost", {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StandingCar car(c.lost);
        car.Run();
        const TeamCar& seen = car.watcher.cars().at("car1");
        ASSERT_TRUE(seen.live);
        EXPECT_EQ(*seen.live, car.last) << "the watcher shows the car at " << seen.live->SpeedKmh << " km/h a minute later";
        EXPECT_EQ(car.sentAfterStopping, (std::vector<std::uint32_t>{300, 1300})) << "the last change, one whole message, then quiet";
    }
}

}  // namespace
}  // namespace telvane
