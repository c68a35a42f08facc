// The panel's part in the team view, through a real broker: a panel that reads its own
// record publishes its car and watches its team from its settings, with the password
// from the secret store; its laps go once; a relay client publishes nothing; turning
// publishing off says offline. Two panels with one settings file both watch, and a panel
// started again finds the laps sent while it was away.
#include "screen/app/TeamPanel.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "screen/core/SecretStore.h"
#include "screen/team/JsonReader.h"
#include "screen/team/TeamPublisher.h"
#include "screen/ui/LanguageTable.h"
#include "tests/laps/LapScript.h"
#include "tests/support/TempDir.h"
#include "tests/team/Eventually.h"
#include "tests/team/MosquittoBroker.h"
#include "tests/team/TeamSamples.h"

namespace telvane {
namespace {

using testing::Eventually;
using testing::Stretch;

class TeamPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(broker.Start()) << broker.errorOutput();
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");  // the test's own store, never the desktop's keyring
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        ASSERT_EQ(SecretStore::ForUser()->Store(kTeamPasswordSecret, "car1-pass"), SecretFault::None);
        settings.TeamPublishing = true;
        settings.TeamWatching = true;
        settings.TeamName = "Blue";
        settings.TeamCar = "car1";
        settings.TeamBrokerHost = "127.0.0.1";
        settings.TeamBrokerPort = TcpPort(broker.port());
        settings.TeamCaFile = broker.OptionsFor("car1").caFile;
        settings.TeamUser = "car1";
        reading.DriverName = "Ann";
        reading.VehicleName = testing::kCar;
        reading.TrackName = "Monza";
        reading.Place = 2;
        reading.LapCount = 5;
        reading.Fuel = 43.5f;
        // Lap 5 seen whole, from its start line to its end.
        for (const LapSample& s : testing::Samples({{.lap = 3, .from = 3000, .to = 4000, .fuelFrom = 50.4f, .fuelTo = 50, .samples = 11},
                                                     {.lap = 4, .from = 0, .to = 4000, .fuelFrom = 50, .fuelTo = 46.8f},
                                                     {.lap = 5, .from = 0, .to = 50, .fuelFrom = 46.8f, .fuelTo = 46.7f, .samples = 2}})) {
            laps.Feed(s);
        }
    }

    const TeamCar* Car1() { return Car1Of(panel); }
    const TeamCar* Car1Of(TeamPanel& watching) {
        watching.Poll(now);
        const auto& cars = watching.watch()->watcher().cars();
        const auto found = cars.find("car1");
        return found == cars.end() ? nullptr : &found->second;
    }

    testing::MosquittoBroker broker;
    testing::TempDir config;
    Settings settings;
    Reading reading;
    LapTracker laps;
    std::filesystem::path settingsFile = config.path() / "rFactor Telvane.ini";
    TeamPanel panel{TeamInstallation("pit-pc", settingsFile)};
    std::uint32_t now = 1000;
};

TEST_F(TeamPanelTest, PublishesItsCarAndWatchesItsTeam) {
    ASSERT_TRUE(laps.LastCompleteLap());
    panel.Follow(settings, true);
    ASSERT_TRUE(panel.publishing());
    ASSERT_TRUE(panel.watching());
    ASSERT_TRUE(Eventually([&] { return panel.watch()->report().status == LinkStatus::Connected; }))
        << panel.watch()->report().detail;
    for (int tick = 0; tick < 3; ++tick) panel.Publish(reading, laps, now + 1000 * tick, 1767225600000 + tick);
    ASSERT_TRUE(Eventually([&] {
        const TeamCar* car = Car1();
        return car && car->live && car->state && !car->laps.empty();
    }));
    const TeamCar& car = *Car1();
    EXPECT_EQ(car.live->Place, 2);
    EXPECT_EQ(car.live->Fuel, 43.5f);
    EXPECT_EQ(car.state->Driver, "Ann");
    EXPECT_EQ(car.state->Track, "Monza");
    ASSERT_EQ(car.state->LastLaps.size(), 1u);
    EXPECT_EQ(car.state->LastLaps[0].Number, 5);
    ASSERT_EQ(car.laps.size(), 1u) << "the same complete lap, seen on three ticks, goes once";
    EXPECT_EQ(car.laps[0].Number, 5);
    EXPECT_NEAR(car.laps[0].FuelUsed, 3.2f, 0.01f);
    EXPECT_EQ(panel.watch()->watcher().dropped(), 0u);
    EXPECT_EQ(panel.Trouble(), std::nullopt);

    const auto view = ReadJson(panel.ViewJson(now, *FindLanguage("English")));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Find("cars")->items.at(0).Find("presence")->text, "online");

    settings.TeamPublishing = false;
    panel.Follow(settings, true);
    EXPECT_FALSE(panel.publishing());
    ASSERT_TRUE(Eventually([&] {
        const TeamCar* car = Car1();
        return car && car->state && !car->state->Online;
    })) << "a clean stop says offline";
}

TEST_F(TeamPanelTest, ARelayClientOnlyWatchesAndAMissingPasswordIsNamed) {
    panel.Follow(settings, false);
    EXPECT_FALSE(panel.publishing());
    EXPECT_TRUE(panel.watching());

    ASSERT_EQ(SecretStore::ForUser()->Forget(kTeamPasswordSecret), SecretFault::None);
    settings.TeamUser = "watcher";  // a change of settings makes new links, which read the store again
    panel.Follow(settings, false);
    ASSERT_TRUE(Eventually([&] { return panel.Trouble().has_value(); }));
    EXPECT_EQ(panel.Trouble(), LinkStatus::BadCredentials);

    settings.TeamName = "a/b";
    panel.Follow(settings, false);
    EXPECT_FALSE(panel.watching()) << "a team name no topic can hold leaves the team view off";
}

// A relay client set up with a copy of the server's settings file watches as a panel of
// its own, and so does the panel started a second time on one settings file: none pushes
// another off the broker, and each gets every lap.
TEST_F(TeamPanelTest, PanelsWithOneSettingsFileAllStayConnectedAndAllReceive) {
    settings.TeamPublishing = false;
    TeamPanel copy{TeamInstallation("relay-pc", settingsFile)};
    TeamPanel twice{TeamInstallation("pit-pc", settingsFile)};
    const std::array<TeamPanel*, 3> panels{&panel, &copy, &twice};
    for (TeamPanel* watching : panels) {
        watching->Follow(settings, false);
        ASSERT_TRUE(Eventually([&] { return watching->watch()->report().status == LinkStatus::Connected; }));
    }
    TeamPublisher car({"Blue", "car1"}, broker.OptionsFor("car1"), 20);
    car.State(testing::SampleState(), 1);
    for (int lap = 1; lap <= 3; ++lap) car.Lap(testing::SampleLap(lap), lap);
    for (TeamPanel* watching : panels) {
        ASSERT_TRUE(Eventually([&] {
            const TeamCar* car1 = Car1Of(*watching);
            return car1 && car1->state && car1->laps.size() == 3;
        }));
    }
    for (TeamPanel* watching : panels) {
        EXPECT_EQ(watching->watch()->connections(), 1u) << "connected once, never pushed off";
        EXPECT_EQ(watching->watch()->report().status, LinkStatus::Connected);
        EXPECT_EQ(watching->Trouble(), std::nullopt);
    }
}

// The panel started twice on one settings file would publish the same car twice over: the
// second copy only watches, and the first one's live stream reaches both whole, in step.
TEST_F(TeamPanelTest, APanelStartedTwiceOnOneSettingsFilePublishesOnlyOnce) {
    TeamPanel twice{TeamInstallation("pit-pc", settingsFile)};
    panel.Follow(settings, true);
    twice.Follow(settings, true);
    EXPECT_TRUE(panel.publishing());
    EXPECT_FALSE(twice.publishing()) << "a second publisher of car1";
    ASSERT_TRUE(twice.watching());
    for (TeamPanel* watching : {&panel, &twice}) {
        ASSERT_TRUE(Eventually([&] { return watching->watch()->report().status == LinkStatus::Connected; }));
    }
    int tick = 0;
    const auto publish = [&] {
        for (TeamPanel* copy : {&panel, &twice}) copy->Publish(reading, laps, now + 50 * tick, 1767225600000 + tick);
        ++tick;
    };
    const auto seen = [&](TeamPanel& watching, auto&& condition) {
        return Eventually([&] {
            publish();
            const TeamCar* car = Car1Of(watching);
            return car && condition(*car);
        });
    };
    ASSERT_TRUE(seen(panel, [](const TeamCar& car) { return car.state && car.state->Online; }));
    for (int n = 0; n < 3; ++n) {  // no more than the outbox keeps, so none is dropped before it goes
        reading.Fuel -= 0.1f;
        publish();
    }
    TeamLive last;
    last.Fuel = reading.Fuel;
    for (TeamPanel* watching : {&panel, &twice}) {
        ASSERT_TRUE(seen(*watching, [&](const TeamCar& car) { return car.live && car.live->Fuel == CarriedLive(last).Fuel; }));
        EXPECT_EQ(watching->watch()->watcher().dropped(), 0u) << "no live change out of step";
        EXPECT_TRUE(Car1Of(*watching)->state->Online);
    }
}

// The same PC and settings file: the same session, which kept the laps meanwhile.
TEST_F(TeamPanelTest, APanelStartedAgainGetsTheLapsSentWhileItWasAway) {
    settings.TeamPublishing = false;
    auto first = std::make_unique<TeamPanel>(TeamInstallation("pit-pc", settingsFile));
    first->Follow(settings, false);
    ASSERT_TRUE(Eventually([&] { return first->watch()->report().status == LinkStatus::Connected; }));
    first.reset();

    TeamPublisher car({"Blue", "car1"}, broker.OptionsFor("car1"), 20);
    car.State(testing::SampleState(), 1);
    for (int lap = 1; lap <= 2; ++lap) car.Lap(testing::SampleLap(lap), lap);
    ASSERT_TRUE(Eventually([&] { return car.connections() == 1 && car.counts().laps == 0; })) << "the broker has the laps";

    TeamPanel again{TeamInstallation("pit-pc", settingsFile)};
    again.Follow(settings, false);
    ASSERT_TRUE(Eventually([&] {
        const TeamCar* car1 = Car1Of(again);
        return car1 && car1->laps.size() == 2;
    }));
    EXPECT_EQ(Car1Of(again)->laps[0].Number, 1);
}

TEST(TeamInstallationTest, OneSettingsFileOnOnePcIsOneInstallation) {
    const std::filesystem::path here = std::filesystem::current_path();
    const std::string installation = TeamInstallation("pit-pc", here / "rFactor Telvane.ini");
    EXPECT_EQ(TeamInstallation("pit-pc", "rFactor Telvane.ini"), installation) << "named from the current folder";
    EXPECT_EQ(TeamInstallation("pit-pc", here / "sub" / ".." / "rFactor Telvane.ini"), installation);
    EXPECT_NE(TeamInstallation("relay-pc", here / "rFactor Telvane.ini"), installation);
    EXPECT_NE(TeamInstallation("pit-pc", here / "second" / "rFactor Telvane.ini"), installation);
}

}  // namespace
}  // namespace telvane
