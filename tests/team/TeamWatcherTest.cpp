// The watcher's model: cars by topic, their presence from this panel's own clock, laps
// taken once, and nothing from outside the format or the team.
#include "screen/team/TeamWatcher.h"

#include <gtest/gtest.h>

#include <optional>

#include "screen/team/JsonReader.h"
#include "screen/team/TeamTopic.h"
#include "screen/team/TeamView.h"
#include "tests/team/TeamSamples.h"

namespace telvane {
namespace {

using testing::SampleLap;
using testing::SampleLive;
using testing::SampleState;

class TeamWatcherTest : public ::testing::Test {
protected:
    WatchVerdict Send(const std::string& car, TeamMessageKind kind, const std::string& payload, std::uint32_t at) {
        return watcher.Receive(TeamTopic("Blue", car, kind), payload, at);
    }
    CarPresence PresenceAt(const std::string& car, std::uint32_t now) { return watcher.PresenceOf(watcher.cars().at(car), now); }

    TeamWatcher watcher{"Blue", WatcherLimits{5000, 3, 4}};
};

TEST_F(TeamWatcherTest, ACarIsOnlineThenStaleThenOfflineByItsWill) {
    TeamState state = SampleState();
    EXPECT_EQ(Send("car1", TeamMessageKind::State, WriteTeamMessage(state, 1), 1000), WatchVerdict::Taken);
    EXPECT_EQ(Send("car1", TeamMessageKind::Live, WriteTeamMessage(WholeLive(SampleLive(), 0)), 2000), WatchVerdict::Taken);
    EXPECT_EQ(PresenceAt("car1", 6999), CarPresence::Online);
    EXPECT_EQ(PresenceAt("car1", 7000), CarPresence::Stale) << "five seconds without a word";

    state.Online = false;
    EXPECT_EQ(Send("car1", TeamMessageKind::State, WriteTeamMessage(state, 3), 7100), WatchVerdict::Taken);
    EXPECT_EQ(PresenceAt("car1", 7100), CarPresence::Offline);
    EXPECT_EQ(watcher.cars().at("car1").state->Driver, "Núria Puig") << "the will still names who it was";

    EXPECT_EQ(Send("car1", TeamMessageKind::Live, WriteTeamMessage(WholeLive(SampleLive(5), 0)), 9000), WatchVerdict::Taken);
    EXPECT_EQ(PresenceAt("car1", 9000), CarPresence::Online) << "a car that speaks again is back";
    EXPECT_EQ(watcher.cars().at("car1").live->LapCount, 5);
}

TEST_F(TeamWatcherTest, TakesEachLapOnceInTheOrderSentAndKeepsTheNewest) {
    for (int lap = 1; lap <= 3; ++lap) EXPECT_EQ(Send("car1", TeamMessageKind::Lap, WriteTeamMessage(SampleLap(lap), lap), 100), WatchVerdict::Taken);
    EXPECT_EQ(Send("car1", TeamMessageKind::Lap, WriteTeamMessage(SampleLap(2), 9), 200), WatchVerdict::RepeatedLap);
    TeamLap otherSession = SampleLap(2);
    otherSession.SessionStartMs += 1;
    EXPECT_EQ(Send("car1", TeamMessageKind::Lap, WriteTeamMessage(otherSession, 9), 200), WatchVerdict::Taken);
    EXPECT_EQ(Send("car1", TeamMessageKind::Lap, WriteTeamMessage(SampleLap(4), 9), 200), WatchVerdict::Taken);
    const auto& laps = watcher.cars().at("car1").laps;
    ASSERT_EQ(laps.size(), 4u) << "the bound of this watcher";
    EXPECT_EQ(laps.front().Number, 2);
    EXPECT_EQ(laps.back().Number, 4);
    EXPECT_EQ(watcher.dropped(), 1u);
}

TEST_F(TeamWatcherTest, DropsWhatIsNotOfItsTeamOrFormat) {
    const std::string live = WriteTeamMessage(WholeLive(SampleLive(), 0));
    EXPECT_EQ(watcher.Receive("telvane/v1/Red/car1/live", live, 1), WatchVerdict::OtherTeam);
    EXPECT_EQ(watcher.Receive("telvane/v1/Blue/car1/pit", live, 1), WatchVerdict::OtherTeam);
    EXPECT_EQ(Send("car1", TeamMessageKind::Lap, live, 1), WatchVerdict::BadMessage) << "a live reading on the lap topic";
    EXPECT_EQ(Send("car1", TeamMessageKind::Live, "{\"v\":1", 1), WatchVerdict::BadMessage);
    EXPECT_EQ(Send("car1", TeamMessageKind::Live, std::string(20000, '{'), 1), WatchVerdict::BadMessage);
    EXPECT_TRUE(watcher.cars().empty()) << "no car is made from a message that was dropped";
    EXPECT_EQ(watcher.dropped(), 5u);
}

// Live messages of version 2 from one car, in the order they arrive: a change is taken
// only right after the message it follows, and after a gap the next whole reading is
// waited for, so the car shows a reading it had, at worst an older one.
TEST_F(TeamWatcherTest, ALiveChangeIsTakenOnlyRightAfterTheMessageItFollows) {
    const auto reading = [](float speed) {
        TeamLive live = SampleLive();
        live.SpeedKmh = speed;
        return live;
    };
    const auto whole = [&](int sequence, float speed) { return WriteTeamMessage(WholeLive(reading(speed), sequence)); };
    const auto change = [&](int sequence, float speed) {
        TeamLiveUpdate update = WholeLive(reading(speed), sequence);
        update.Members = ChangedLive(reading(speed), SampleLive());
        return WriteTeamMessage(update);
    };
    TeamLive v1 = SampleLive();
    v1.SpeedKmh = 212.5f;
    v1.InPits = true;
    const struct {
        const char* what;
        std::string payload;
        WatchVerdict verdict;
        std::optional<TeamLive> shown;
    } steps[] = {
        {"a change before any whole reading", change(4, 100), WatchVerdict::OutOfStep, std::nullopt},
        {"a whole reading", whole(5, 150), WatchVerdict::Taken, reading(150)},
        {"the change after it", change(6, 160), WatchVerdict::Taken, reading(160)},
        {"a change after one that was lost", change(8, 180), WatchVerdict::OutOfStep, reading(160)},
        {"the change after that", change(9, 190), WatchVerdict::OutOfStep, reading(160)},
        {"the next whole reading", whole(10, 200), WatchVerdict::Taken, reading(200)},
        {"a change that follows it", change(11, 210), WatchVerdict::Taken, reading(210)},
        {"that change again", change(11, 220), WatchVerdict::OutOfStep, reading(210)},
        {"a whole reading at the sequence's end", whole(kLiveSequences - 1, 230), WatchVerdict::Taken, reading(230)},
        {"the change after it, counting from 0 again", change(0, 240), WatchVerdict::Taken, reading(240)},
        {"a reading of version 1", testing::kSampleLiveV1, WatchVerdict::Taken, v1},
        {"a change after it", change(1, 250), WatchVerdict::OutOfStep, v1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(Send("car1", TeamMessageKind::Live, step.payload, 100), step.verdict);
        const auto car = watcher.cars().find("car1");
        ASSERT_EQ(car != watcher.cars().end(), step.shown.has_value()) << "no car is made from a change out of step";
        if (step.shown) EXPECT_EQ(car->second.live, step.shown);
    }
}

// A watcher away for exactly kLiveSequences messages finds the next change's number right
// after the last one it took: the change is taken only as long after it as a change can
// follow, by the watcher's own clock.
TEST_F(TeamWatcherTest, ALiveChangeLongAfterTheMessageBeforeItWaitsForAWholeOne) {
    const TeamLive before = CarriedLive(SampleLive());
    TeamLive now = before;
    now.Fuel = 12.5f;
    now.SpeedKmh = 99;
    TeamLiveUpdate change = WholeLive(now, 6);
    change.Members = LiveMembers().set(2);  // speed only: fuel went down in the messages not seen
    const struct {
        std::uint32_t afterMs;
        WatchVerdict verdict;
    } cases[] = {
        {50, WatchVerdict::Taken},
        {kLiveChangeFollowsWithinMs, WatchVerdict::Taken},
        {kLiveChangeFollowsWithinMs + 1, WatchVerdict::OutOfStep},
        {50000, WatchVerdict::OutOfStep},  // 1000 messages at 20 Hz
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.afterMs);
        TeamWatcher fresh("Blue");
        const std::string topic = TeamTopic("Blue", "car1", TeamMessageKind::Live);
        ASSERT_EQ(fresh.Receive(topic, WriteTeamMessage(WholeLive(before, 5)), 7000), WatchVerdict::Taken);
        EXPECT_EQ(fresh.Receive(topic, WriteTeamMessage(change), 7000 + c.afterMs), c.verdict);
        EXPECT_EQ(fresh.cars().at("car1").live->SpeedKmh, c.verdict == WatchVerdict::Taken ? 99.f : before.SpeedKmh);
    }
}

TEST_F(TeamWatcherTest, AFloodOfCarNamesStopsAtTheBound) {
    const std::string live = WriteTeamMessage(WholeLive(SampleLive(), 0));
    for (const char* car : {"a", "b", "c"}) EXPECT_EQ(Send(car, TeamMessageKind::Live, live, 1), WatchVerdict::Taken);
    EXPECT_EQ(Send("d", TeamMessageKind::Live, live, 1), WatchVerdict::TooManyCars);
    EXPECT_EQ(Send("a", TeamMessageKind::Live, live, 2), WatchVerdict::Taken) << "known cars still speak";
    EXPECT_EQ(watcher.cars().size(), 3u);
}

TEST_F(TeamWatcherTest, TheViewShowsEachCarAsThePageNeedsIt) {
    Send("car2", TeamMessageKind::Live, WriteTeamMessage(WholeLive(SampleLive(), 0)), 1000);
    Send("car1", TeamMessageKind::State, WriteTeamMessage(SampleState(), 1), 1000);
    Send("car1", TeamMessageKind::Lap, WriteTeamMessage(SampleLap(3), 1), 1500);
    const auto view = ReadJson(TeamViewJson(watcher, 7000, "connected \"here\""));
    ASSERT_TRUE(view) << TeamViewJson(watcher, 7000, "connected");
    EXPECT_EQ(view->Find("team")->text, "Blue");
    EXPECT_EQ(view->Find("status")->text, "connected \"here\"");
    const auto& cars = view->Find("cars")->items;
    ASSERT_EQ(cars.size(), 2u);
    EXPECT_EQ(cars[0].Find("car")->text, "car1");
    EXPECT_EQ(cars[0].Find("presence")->text, "stale");
    EXPECT_EQ(cars[0].Find("ageMs")->number, 5500);
    EXPECT_EQ(cars[0].Find("driver")->text, "Núria Puig");
    EXPECT_EQ(cars[0].Find("live")->kind, JsonValue::Kind::Null);
    ASSERT_EQ(cars[0].Find("laps")->items.size(), 1u);
    EXPECT_EQ(cars[0].Find("laps")->items[0].Find("number")->number, 3);
    EXPECT_EQ(cars[1].Find("driver")->kind, JsonValue::Kind::Null);
    const JsonValue* live = cars[1].Find("live");
    ASSERT_EQ(live->kind, JsonValue::Kind::Object);
    EXPECT_EQ(live->Find("place")->number, 3);
    EXPECT_EQ(live->Find("fuel")->number, 41.25);
    EXPECT_EQ(live->Find("tyreTemps")->items.size(), 12u);
    EXPECT_EQ(live->Find("brakeTemps")->items[0].number, 420);
    ASSERT_EQ(live->Find("tyrePressures")->items.size(), 4u);
    EXPECT_EQ(live->Find("tyrePressures")->items[2].number, 176) << "metric, as the car sent it";
}

}  // namespace
}  // namespace telvane
