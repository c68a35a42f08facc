// The team view through a real Mosquitto broker with users, an ACL and TLS: what a car
// publishes reaches a watcher, by its broker's address or name; faults are named; a car that vanishes goes offline by its
// last will, which names the vehicle it drove last; both sides come back after the broker does, and the laps of the outage
// arrive once; whatever breaks the format is dropped at the watcher.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <memory>

#include "screen/team/ClientId.h"
#include "screen/team/TeamPublisher.h"
#include "screen/team/TeamTopic.h"
#include "screen/team/TeamWatch.h"
#include "screen/ui/LanguageTable.h"
#include "tests/support/ChildProcess.h"
#include "tests/team/Eventually.h"
#include "tests/team/HeldLookup.h"
#include "tests/team/MosquittoBroker.h"
#include "tests/team/TeamSamples.h"

namespace telvane {
namespace {

using testing::Eventually;
using testing::HeldLookup;
using testing::SampleLap;
using testing::SampleLive;
using testing::SampleState;

class BrokerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(broker.Start()) << broker.errorOutput(); }

    std::unique_ptr<TeamPublisher> Car(MqttOptions options) {
        return std::make_unique<TeamPublisher>(TeamIdentity{"Blue", "car1"}, std::move(options), 20);
    }
    std::unique_ptr<TeamWatch> Watch() { return std::make_unique<TeamWatch>("Blue", broker.OptionsFor("watcher")); }

    // Polls `watch` until `condition` holds of its car1.
    template <class Condition>
    bool CarBecomes(TeamWatch& watch, Condition&& condition) {
        return Eventually([&] {
            watch.Poll(now);
            const auto& cars = watch.watcher().cars();
            const auto found = cars.find("car1");
            return found != cars.end() && condition(found->second);
        });
    }
    CarPresence Presence(TeamWatch& watch) { return watch.watcher().PresenceOf(watch.watcher().cars().at("car1"), now); }

    testing::MosquittoBroker broker;
    std::uint32_t now = 1000;  // the watcher's clock, held still: nothing goes stale by itself here
};

TEST_F(BrokerTest, WhatACarPublishesReachesTheWatcher) {
    const auto watch = Watch();
    const auto car = Car(broker.OptionsFor("car1"));
    car->State(SampleState(), 10);
    ASSERT_TRUE(Eventually([&] { return car->report().status == LinkStatus::Connected; })) << broker.errorOutput();
    ASSERT_TRUE(Eventually([&] { return watch->report().status == LinkStatus::Connected; }));
    car->Live(SampleLive(), 0);
    car->Lap(SampleLap(1), 12);
    car->Lap(SampleLap(2), 13);
    ASSERT_TRUE(CarBecomes(*watch, [](const TeamCar& c) { return c.live && c.state && c.laps.size() == 2; }));
    const TeamCar& seen = watch->watcher().cars().at("car1");
    EXPECT_EQ(*seen.live, SampleLive());
    EXPECT_EQ(seen.state->Driver, "Núria Puig");
    EXPECT_EQ(seen.laps[1], SampleLap(2));
    EXPECT_EQ(Presence(*watch), CarPresence::Online);

    // A watcher that comes later finds the state kept by the broker.
    const auto late = Watch();
    ASSERT_TRUE(CarBecomes(*late, [](const TeamCar& c) { return c.state.has_value(); }));
    EXPECT_TRUE(late->watcher().cars().at("car1").state->Online);
    EXPECT_EQ(late->watcher().dropped(), 0u);
}

// By the name the system looks up, kept for TLS, which checks the certificate against it.
TEST_F(BrokerTest, ACarConnectsToItsBrokerByName) {
    MqttOptions byName = broker.OptionsFor("car1");
    byName.host = "localhost";
    const auto car = Car(byName);
    car->State(SampleState(), 10);
    EXPECT_TRUE(Eventually([&] { return car->report().status == LinkStatus::Connected; }))
        << static_cast<int>(car->report().status) << " " << car->report().detail;
}

TEST_F(BrokerTest, FaultsAreNamedAndThePanelRunsOnWithABoundedQueue) {
    struct Case {
        const char* what;
        MqttOptions options;
        LinkStatus expected;
    };
    std::vector<Case> cases;
    MqttOptions wrongPassword = broker.OptionsFor("car1");
    wrongPassword.password = "guess";
    cases.push_back({"wrong password", wrongPassword, LinkStatus::BadCredentials});
    MqttOptions unknownUser = broker.OptionsFor("mallory");
    cases.push_back({"unknown user", unknownUser, LinkStatus::BadCredentials});
    MqttOptions otherCa = broker.OptionsFor("car1");
    otherCa.caFile = broker.otherCa().string();
    cases.push_back({"certificate of another authority", otherCa, LinkStatus::BadCertificate});
    MqttOptions unknownHost = broker.OptionsFor("car1");
    unknownHost.host = "broker.telvane.invalid";
    cases.push_back({"address that does not resolve", unknownHost, LinkStatus::UnknownHost});
    broker.Kill();
    cases.push_back({"broker down", broker.OptionsFor("car1"), LinkStatus::Unreachable});
    ASSERT_TRUE(broker.Start());

    for (Case& c : cases) {
        if (c.expected == LinkStatus::Unreachable) broker.Kill();
        const auto car = Car(c.options);
        car->State(SampleState(), 1);
        TeamLive live = SampleLive();
        for (int i = 0; i < 200; ++i) {
            live.SpeedKmh = static_cast<float>(i);
            car->Live(live, static_cast<std::uint32_t>(i) * 1000);
        }
        for (int lap = 1; lap <= 3; ++lap) car->Lap(SampleLap(lap), lap);
        EXPECT_TRUE(Eventually([&] { return car->report().status == c.expected; }))
            << c.what << ": " << static_cast<int>(car->report().status) << " " << car->report().detail;
        EXPECT_FALSE(LinkStatusText(*FindLanguage("English"), c.expected, c.options.host).empty());
        const OutboxCounts counts = car->counts();
        EXPECT_LE(counts.live, OutboxLimits{}.live) << c.what;
        EXPECT_EQ(counts.laps, 3u) << c.what << ": laps wait for a connection";
        EXPECT_EQ(car->connections(), 0u) << c.what;
    }
}

TEST_F(BrokerTest, AKilledCarGoesOfflineByItsLastWillAndACleanStopSaysSo) {
    const auto watch = Watch();
    testing::ChildProcess child(testing::BuiltProgram("telvane_team_car"),
                                {std::to_string(broker.port()), broker.OptionsFor("car1").caFile});
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(CarBecomes(*watch, [](const TeamCar& c) { return c.live && c.state && c.state->Online; }))
        << broker.errorOutput() << child.errorOutput();
    child.Kill();
    ASSERT_TRUE(CarBecomes(*watch, [](const TeamCar& c) { return c.state && !c.state->Online; }));
    EXPECT_EQ(Presence(*watch), CarPresence::Offline);
    EXPECT_EQ(watch->watcher().cars().at("car1").state->Driver, "Núria Puig");

    auto car = Car(broker.OptionsFor("car1"));
    car->State(SampleState(), 1);
    ASSERT_TRUE(CarBecomes(*watch, [](const TeamCar& c) { return c.state->Online; }));
    car.reset();  // the panel closes
    ASSERT_TRUE(CarBecomes(*watch, [](const TeamCar& c) { return !c.state->Online; }));
    EXPECT_EQ(Presence(*watch), CarPresence::Offline);
}

// The will is left at connect, so a car that moves to another vehicle connects again to
// leave one naming it: its laps each arriving once, and only for such a change.
TEST_F(BrokerTest, ACarThatChangesVehicleConnectsAgainOnceAndItsLapsArriveOnce) {
    const auto watch = Watch();
    ASSERT_TRUE(Eventually([&] { return watch->report().status == LinkStatus::Connected; }));
    const auto car = Car(broker.OptionsFor("car1"));
    TeamState state = SampleState();
    car->State(state, 1);
    car->Lap(SampleLap(1), 1);
    ASSERT_TRUE(CarBecomes(*watch, [](const TeamCar& c) { return c.state && c.laps.size() == 1; }));

    state.Vehicle = "Prototipo Telvane P2";
    state.SessionStartMs += 60000;
    car->State(state, 2);
    for (int lap = 2; lap <= 4; ++lap) car->Lap(SampleLap(lap), lap);
    ASSERT_TRUE(CarBecomes(*watch, [](const TeamCar& c) { return c.state->Vehicle == "Prototipo Telvane P2" && c.laps.size() == 4; }))
        << car->report().detail;
    EXPECT_EQ(car->connections(), 2u);
    EXPECT_TRUE(watch->watcher().cars().at("car1").state->Online);

    // A new lap in the state, the same car: the will stays and so does the connection.
    state.LastLaps.push_back({4, 90.5});
    car->State(state, 3);
    car->Lap(SampleLap(5), 5);
    ASSERT_TRUE(CarBecomes(*watch, [](const TeamCar& c) { return c.state->LastLaps.size() == 3 && c.laps.size() == 5; }));
    EXPECT_EQ(car->connections(), 2u);
    const auto& laps = watch->watcher().cars().at("car1").laps;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(laps[i].Number, i + 1);
    EXPECT_EQ(watch->watcher().dropped(), 0u) << "no lap came twice";
}

TEST_F(BrokerTest, ACarKilledAfterChangingVehicleGoesOfflineInTheNewOne) {
    const auto watch = Watch();
    testing::ChildProcess child(testing::BuiltProgram("telvane_team_car"),
                                {std::to_string(broker.port()), broker.OptionsFor("car1").caFile, "GT Telvane RS"});
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(CarBecomes(*watch, [](const TeamCar& c) { return c.state && c.state->Online && c.state->Vehicle == "GT Telvane RS"; }))
        << broker.errorOutput() << child.errorOutput();
    child.Kill();
    ASSERT_TRUE(CarBecomes(*watch, [](const TeamCar& c) { return !c.state->Online; }));
    EXPECT_EQ(watch->watcher().cars().at("car1").state->Vehicle, "GT Telvane RS");
    EXPECT_EQ(Presence(*watch), CarPresence::Offline);
}

// Between the clean leave that drops the old will and the new connection nothing backs an
// online state: a panel closed then, with no connection for its farewell, leaves its car
// offline all the same, in the vehicle it drove last.
TEST_F(BrokerTest, ACarClosedWhileItConnectsAgainForItsNewWillStaysOffline) {
    const auto watch = Watch();
    std::atomic<int> lookups = 0;
    HeldLookup held;  // the new connection's lookup of the broker's name does not answer
    NameLookup firstOnly = [&, hang = held.lookUp()](const std::string& host) {
        return ++lookups == 1 ? NameLookupOutcome{true, {}} : hang(host);
    };
    MqttOptions options = broker.OptionsFor("car1");
    options.clientId = TeamClientId("car");
    MqttLink link(options, {}, firstOnly);
    const std::string topic = TeamTopic("Blue", "car1", TeamMessageKind::State);
    const auto presence = [&](TeamState state, std::int64_t atMs) {
        state.Online = true;
        TeamState will = state;
        will.Online = false;
        link.SetPresence({TeamMessageKind::State, topic, WriteTeamMessage(state, atMs)},
                         {TeamMessageKind::State, topic, WriteTeamMessage(will, atMs)}, true);
    };
    TeamState state = SampleState();
    presence(state, 1);
    link.Start();
    ASSERT_TRUE(CarBecomes(*watch, [](const TeamCar& c) { return c.state && c.state->Online; })) << link.report().detail;

    state.Vehicle = "Prototipo Telvane P2";
    presence(state, 2);
    ASSERT_TRUE(Eventually([&] { return lookups.load() >= 2; }));
    TeamState farewell = state;
    farewell.Online = false;
    link.Stop(OutgoingMessage{TeamMessageKind::State, topic, WriteTeamMessage(farewell, 3)});  // the panel closes
    EXPECT_TRUE(CarBecomes(*watch, [](const TeamCar& c) { return !c.state->Online; }))
        << "the broker keeps the closed panel's car online in " << watch->watcher().cars().at("car1").state->Vehicle;
    EXPECT_EQ(watch->watcher().cars().at("car1").state->Vehicle, SampleState().Vehicle);
    EXPECT_EQ(Presence(*watch), CarPresence::Offline);
}

TEST_F(BrokerTest, BothSidesComeBackAfterTheBrokerAndTheOutagesLapsArriveOnce) {
    const auto watch = Watch();
    ASSERT_TRUE(Eventually([&] { return watch->report().status == LinkStatus::Connected; }));
    const auto car = Car(broker.OptionsFor("car1"));
    car->State(SampleState(), 1);
    car->Lap(SampleLap(1), 1);
    ASSERT_TRUE(CarBecomes(*watch, [](const TeamCar& c) { return c.laps.size() == 1; }));
    ASSERT_TRUE(Eventually([&] { return broker.Saved(); })) << "the watcher's session is on disk";

    broker.Kill();
    ASSERT_TRUE(Eventually([&] { return car->report().status != LinkStatus::Connected; }));
    for (int lap = 2; lap <= 4; ++lap) car->Lap(SampleLap(lap), lap);
    EXPECT_EQ(car->counts().laps, 3u);
    ASSERT_TRUE(broker.Start()) << broker.errorOutput();

    ASSERT_TRUE(Eventually([&] { return car->connections() >= 2 && car->counts().laps == 0; })) << car->report().detail;
    ASSERT_TRUE(CarBecomes(*watch, [](const TeamCar& c) { return c.laps.size() == 4; })) << watch->report().detail;
    car->Live(SampleLive(9), 0);
    ASSERT_TRUE(CarBecomes(*watch, [](const TeamCar& c) { return c.live && c.live->LapCount == 9; }));
    const auto& laps = watch->watcher().cars().at("car1").laps;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(laps[i].Number, i + 1);
    EXPECT_EQ(watch->watcher().dropped(), 0u) << "no lap came twice";
    EXPECT_EQ(watch->report().status, LinkStatus::Connected);
}

TEST_F(BrokerTest, TheWatcherDropsWhatBreaksTheFormat) {
    const auto watch = Watch();
    ASSERT_TRUE(Eventually([&] { return watch->report().status == LinkStatus::Connected; }));
    MqttOptions options = broker.OptionsFor("intruder");
    options.clientId = TeamClientId("intruder");
    MqttLink intruder(options, OutboxLimits{16, 16});
    intruder.Start();
    const std::string topic = TeamTopic("Blue", "car1", TeamMessageKind::Live);
    const std::string valid = WriteTeamMessage(WholeLive(SampleLive(), 0));
    std::string oversized = valid;
    oversized.insert(oversized.size() - 1, ",\"pad\":\"" + std::string(20000, 'x') + "\"");
    std::string newer = valid;
    newer.replace(newer.find("\"v\":2"), 5, "\"v\":3");
    for (const std::string& payload : {std::string("{not json"), oversized, WriteTeamMessage(SampleLap(1), 1), newer, valid}) {
        intruder.Send({TeamMessageKind::Live, topic, payload});
    }
    ASSERT_TRUE(CarBecomes(*watch, [](const TeamCar& c) { return c.live.has_value(); }));
    EXPECT_EQ(watch->watcher().dropped(), 4u);
    EXPECT_EQ(*watch->watcher().cars().at("car1").live, SampleLive());
    EXPECT_EQ(watch->watcher().cars().size(), 1u);
    intruder.Stop();
}

}  // namespace
}  // namespace telvane
