// The watcher's model: cars by topic, their presence from this panel's own clock, laps
// taken once, and nothing from outside the format or the team.
#include "screen/team/TeamWatcher.h"

#include <gtest/gtest.h>

#include "screen/team/JsonReader.h"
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
    EXPECT_EQ(Send("car1", TeamMessageKind::Live, WriteTeamMessage(SampleLive(), 2), 2000), WatchVerdict::Taken);
    EXPECT_EQ(PresenceAt("car1", 6999), CarPresence::Online);
    EXPECT_EQ(PresenceAt("car1", 7000), CarPresence::Stale) << "five seconds without a word";

    state.Online = false;
    EXPECT_EQ(Send("car1", TeamMessageKind::State, WriteTeamMessage(state, 3), 7100), WatchVerdict::Taken);
    EXPECT_EQ(PresenceAt("car1", 7100), CarPresence::Offline);
    EXPECT_EQ(watcher.cars().at("car1").state->Driver, "Núria Puig") << "the will still names who it was";

    EXPECT_EQ(Send("car1", TeamMessageKind::Live, WriteTeamMessage(SampleLive(5), 4), 9000), WatchVerdict::Taken);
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
    const std::string live = WriteTeamMessage(SampleLive(), 1);
    EXPECT_EQ(watcher.Receive("telvane/v1/Red/car1/live", live, 1), WatchVerdict::OtherTeam);
    EXPECT_EQ(watcher.Receive("telvane/v1/Blue/car1/pit", live, 1), WatchVerdict::OtherTeam);
    EXPECT_EQ(Send("car1", TeamMessageKind::Lap, live, 1), WatchVerdict::BadMessage) << "a live reading on the lap topic";
    EXPECT_EQ(Send("car1", TeamMessageKind::Live, "{\"v\":1", 1), WatchVerdict::BadMessage);
    EXPECT_EQ(Send("car1", TeamMessageKind::Live, std::string(20000, '{'), 1), WatchVerdict::BadMessage);
    EXPECT_TRUE(watcher.cars().empty()) << "no car is made from a message that was dropped";
    EXPECT_EQ(watcher.dropped(), 5u);
}

TEST_F(TeamWatcherTest, AFloodOfCarNamesStopsAtTheBound) {
    const std::string live = WriteTeamMessage(SampleLive(), 1);
    for (const char* car : {"a", "b", "c"}) EXPECT_EQ(Send(car, TeamMessageKind::Live, live, 1), WatchVerdict::Taken);
    EXPECT_EQ(Send("d", TeamMessageKind::Live, live, 1), WatchVerdict::TooManyCars);
    EXPECT_EQ(Send("a", TeamMessageKind::Live, live, 2), WatchVerdict::Taken) << "known cars still speak";
    EXPECT_EQ(watcher.cars().size(), 3u);
}

TEST_F(TeamWatcherTest, TheViewShowsEachCarAsThePageNeedsIt) {
    Send("car2", TeamMessageKind::Live, WriteTeamMessage(SampleLive(), 1), 1000);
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
}

}  // namespace
}  // namespace telvane
