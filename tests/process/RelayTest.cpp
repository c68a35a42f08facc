// Two display programs in this process relay over real sockets on 127.0.0.1; the
// server reads the record that the real host simulator publishes through the plugin.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <cstdlib>

#include "screen/readings/ReadoutControls.h"
#include "screen/readings/Units.h"
#include "tests/support/WaitFor.h"
#include "tests/support/RelayFixture.h"
#include "tests/support/WindowState.h"

namespace telvane::testing {
namespace {

using ::testing::EndsWith;
using Relay = RelayFixture;

// The simulated car spends its first second in the garage, where nothing but the
// engine is shown; this deadline covers that.
constexpr int kPastTheGarageMs = 15000;

bool MoreFramesArrive(InProcessScreen& client, int count = 5) {
    const int from = client.arrivals();
    return WaitFor([&] { return client.arrivals() >= from + count; });
}

// Whether `imperialText` shows `metricText`'s value converted, each with its unit text
// at the end. The tolerance covers both windows' rounding to whole numbers.
bool ShowsConverted(const std::string& metricText, std::string_view metricUnit, const std::string& imperialText,
                    std::string_view imperialUnit, double (*convert)(double), double tolerance) {
    if (!metricText.ends_with(metricUnit) || !imperialText.ends_with(imperialUnit)) return false;
    char* end = nullptr;
    const double metric = std::strtod(metricText.c_str(), &end);
    if (end == metricText.c_str()) return false;
    const double imperial = std::strtod(imperialText.c_str(), &end);
    if (end == imperialText.c_str()) return false;
    return std::abs(imperial - convert(metric)) <= tolerance;
}

double ToPsi(double kpa) { return kpa * kPressureToPsi; }

void AcceptDialog(TelvaneApp& app, const char* dialogName, const QString& address, std::uint16_t port) {
    auto* dialog = app.mainWindow().findChild<QDialog*>(QString::fromLatin1(dialogName));
    ASSERT_NE(dialog, nullptr);
    if (auto* addressBox = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))) addressBox->setText(address);
    dialog->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QString::number(port));
    dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
}

TEST_F(Relay, ClientShowsTheServersReadingAndFollowsIt) {
    StartHostSim();
    auto server = StartApp("server", {.Language = "English", .Mode = 1});
    auto client = StartApp("client", {.Language = "Català", .Mode = 2});
    ASSERT_NE(server->app().texts().TextRunning, client->app().texts().TextRunning);

    const auto showsTheServersReading = [&] {
        return !client->text(Ctl::Label30).empty() && RelayedTexts(*client) == RelayedTexts(*server);
    };
    ASSERT_TRUE(WaitFor(showsTheServersReading, kPastTheGarageMs));
    const std::vector<std::string> first = RelayedTexts(*client);
    // The server's status line, in the server's language.
    EXPECT_EQ(client->text(Ctl::Label1), server->app().texts().TextRunning);
    // The simulator's player, Windows-1252 in the record and on the wire.
    EXPECT_THAT(client->text(Ctl::Command1_3), EndsWith(":Jos\u00E9 \u00D1\u00FA\u00F1ez"));

    EXPECT_TRUE(WaitFor([&] { return showsTheServersReading() && RelayedTexts(*client) != first; }));
}

TEST_F(Relay, ImperialClientConvertsTheMetricReadingsItReceives) {
    StartHostSim();
    auto server = StartApp("server", {.Mode = 1});
    auto client = StartApp("client", {.Mode = 2, .Units = "Imperial"});
    const UnitState& metric = server->app().units();
    const UnitState& imperial = client->app().units();
    ASSERT_NE(metric.TempUnitLabel, imperial.TempUnitLabel);
    ASSERT_NE(metric.PressureUnitLabel, imperial.PressureUnitLabel);

    const auto converted = [&] {
        const auto shows = [&](Ctl box, std::string_view metricUnit, std::string_view imperialUnit,
                               double (*convert)(double), double tolerance) {
            return ShowsConverted(server->text(box), metricUnit, client->text(box), imperialUnit, convert, tolerance);
        };
        for (Ctl box : kTyreTempBoxes) {
            if (!shows(box, "", "", CelsiusToFahrenheit, 1.5)) return false;
        }
        for (Ctl box : {Ctl::Label17, Ctl::Label18}) {  // water and oil
            if (!shows(box, "", "", CelsiusToFahrenheit, 1.5)) return false;
        }
        for (Ctl box : kBrakeTempBoxes) {
            if (!shows(box, metric.TempUnitLabel, imperial.TempUnitLabel, CelsiusToFahrenheit, 1.5)) return false;
        }
        for (Ctl box : kPressureBoxes) {
            if (!shows(box, metric.PressureUnitLabel, imperial.PressureUnitLabel, ToPsi, 0.6)) return false;
        }
        return true;
    };
    EXPECT_TRUE(WaitFor(converted, kPastTheGarageMs));
}

TEST_F(Relay, ServerThatHidesItsReadingsStillRelaysThem) {
    StartHostSim();
    auto server = StartApp("server", {.Mode = 1, .ShowServerData = false});
    // The status and connection lines are the server's own; the readings are not shown.
    const WindowState before = MainWindowState(server->app(), {Ctl::Label1, Ctl::Label15});
    auto client = StartApp("client", {.Mode = 2});

    ASSERT_TRUE(WaitFor([&] { return !client->text(Ctl::Label30).empty(); }, kPastTheGarageMs));
    EXPECT_EQ(client->text(Ctl::Label1), server->app().texts().TextRunning);
    ASSERT_TRUE(MoreFramesArrive(*client));
    EXPECT_EQ(MainWindowState(server->app(), {Ctl::Label1, Ctl::Label15}), before);
    EXPECT_EQ(server->text(Ctl::Label1), server->app().texts().TextRunning);
}

TEST_F(Relay, HostNotRunningChangesOnlyTheClientsStatusLine) {
    auto server = StartApp("server", {.Language = "English", .Mode = 1});
    auto client = StartApp("client", {.Language = "Català", .Mode = 2});
    const std::string& notRunning = server->app().texts().TextNotRunning;
    ASSERT_NE(notRunning, client->app().texts().TextNotRunning);
    const WindowState before = MainWindowState(client->app(), {Ctl::Label1, Ctl::Label15});

    ASSERT_TRUE(WaitFor([&] { return client->text(Ctl::Label1) == notRunning; }));
    ASSERT_TRUE(MoreFramesArrive(*client));
    EXPECT_EQ(client->text(Ctl::Label1), notRunning);
    EXPECT_EQ(MainWindowState(client->app(), {Ctl::Label1, Ctl::Label15}), before);
}

TEST_F(Relay, HostStoppingKeepsTheClientsLastReadingUnderTheServersStatus) {
    StartHostSim();
    auto server = StartApp("server", {.Language = "English", .Mode = 1});
    auto client = StartApp("client", {.Language = "Català", .Mode = 2});
    const std::string& notRunning = server->app().texts().TextNotRunning;
    ASSERT_TRUE(WaitFor([&] { return !client->text(Ctl::Label30).empty(); }, kPastTheGarageMs));

    ASSERT_TRUE(hostSim->Terminate());
    ASSERT_TRUE(WaitFor([&] { return client->text(Ctl::Label1) == notRunning; }));
    const WindowState last = MainWindowState(client->app(), {Ctl::Label1});
    ASSERT_TRUE(MoreFramesArrive(*client));
    EXPECT_EQ(client->text(Ctl::Label1), notRunning);
    EXPECT_EQ(MainWindowState(client->app(), {Ctl::Label1}), last);
    EXPECT_FALSE(client->text(Ctl::Label30).empty());
}

TEST_F(Relay, SecondClientIsRefusedWhileOneIsServedAndServedOnceItLeaves) {
    auto server = StartApp("server", {.Mode = 1});
    const std::string& served = server->app().texts().TextNotRunning;
    auto first = StartApp("first", {.Mode = 2});
    ASSERT_TRUE(WaitFor([&] { return first->text(Ctl::Label1) == served; }));

    auto second = StartApp("second", {.Mode = 2});
    bool secondConnected = false;
    second->afterEachTick([&] { secondConnected = secondConnected || second->app().flags().ClientConnected; });
    const int firstArrivals = first->arrivals();
    ASSERT_TRUE(WaitFor([&] { return second->ticks() >= 5; }));
    EXPECT_FALSE(secondConnected);
    EXPECT_EQ(second->arrivals(), 0);
    EXPECT_NE(second->text(Ctl::Label1), served);
    EXPECT_GT(first->arrivals(), firstArrivals) << "the first client stays served meanwhile";

    first.reset();
    EXPECT_TRUE(WaitFor([&] { return second->text(Ctl::Label1) == served; }));
}

// The client connects again within two of its ticks once the server listens, and the
// server's next tick or the one after brings the client its frame.
TEST_F(Relay, ServerClosedAndStartedAgainIsBackWithinTwoTicks) {
    auto server = StartApp("server", {.Language = "English", .Mode = 1});
    auto client = StartApp("client", {.Mode = 2});
    ASSERT_TRUE(WaitFor([&] { return client->text(Ctl::Label1) == server->app().texts().TextNotRunning; }));

    server.reset();
    ASSERT_TRUE(WaitFor([&] { return !client->app().flags().ClientConnected; }));
    // Back in another language, so the client's status line tells its frames apart.
    server = StartApp("server", {.Language = "Deutsch", .Mode = 1});
    const std::string& backAgain = server->app().texts().TextNotRunning;
    int clientTicksWhenListening = -1;
    int clientTicksWhenAccepted = -1;
    int serverTicksWhenAccepted = -1;
    int serverTicksWhenShown = -1;
    server->afterEachTick([&] {
        if (clientTicksWhenListening < 0 && server->app().tcpServer().State() == SocketComponent::kListening) {
            clientTicksWhenListening = client->ticks();
        }
    });
    server->afterConnectionRequest([&] {
        clientTicksWhenAccepted = client->ticks();
        serverTicksWhenAccepted = server->ticks();
    });
    client->afterEachArrival([&] {
        if (serverTicksWhenShown < 0 && client->text(Ctl::Label1) == backAgain) serverTicksWhenShown = server->ticks();
    });
    ASSERT_TRUE(WaitFor([&] { return serverTicksWhenShown >= 0; }));
    ASSERT_GE(clientTicksWhenListening, 0);
    EXPECT_LE(clientTicksWhenAccepted - clientTicksWhenListening, 2);
    EXPECT_LE(serverTicksWhenShown - serverTicksWhenAccepted, 2);
}

TEST_F(Relay, ClientClosedAndStartedAgainIsServedWithinTwoServerTicks) {
    auto server = StartApp("server", {.Mode = 1});
    const std::string& served = server->app().texts().TextNotRunning;
    auto client = StartApp("client", {.Mode = 2});
    ASSERT_TRUE(WaitFor([&] { return client->text(Ctl::Label1) == served; }));

    const int ticksWhenClosed = server->ticks();
    int ticksWhenListening = -1;
    server->afterEachTick([&] {
        if (ticksWhenListening < 0 && server->app().tcpServer().State() == SocketComponent::kListening) {
            ticksWhenListening = server->ticks();
        }
    });
    client.reset();
    ASSERT_TRUE(WaitFor([&] { return ticksWhenListening >= 0; }));
    EXPECT_LE(ticksWhenListening - ticksWhenClosed, 2);

    client = StartApp("client", {.Mode = 2});
    int ticksWhenAccepted = -1;
    int ticksWhenShown = -1;
    server->afterConnectionRequest([&] { ticksWhenAccepted = server->ticks(); });
    client->afterEachArrival([&] {
        if (ticksWhenShown < 0 && client->text(Ctl::Label1) == served) ticksWhenShown = server->ticks();
    });
    ASSERT_TRUE(WaitFor([&] { return ticksWhenShown >= 0; }));
    ASSERT_GE(ticksWhenAccepted, 0);
    EXPECT_LE(ticksWhenShown - ticksWhenAccepted, 2);
}

TEST_F(Relay, ServerSwitchedToClientAndBackServesItsClientAgain) {
    auto server = StartApp("server", {.Mode = 1});
    auto client = StartApp("client", {.Mode = 2});
    const std::uint16_t otherPort = FreeLoopbackPort();
    auto other = StartApp("other", {.Language = "Deutsch", .Mode = 1, .Port = otherPort});
    ASSERT_NE(server->app().texts().TextNotRunning, other->app().texts().TextNotRunning);
    ASSERT_TRUE(WaitFor([&] { return client->text(Ctl::Label1) == server->app().texts().TextNotRunning; }));

    server->app().ShowClientDialog();
    AcceptDialog(server->app(), "Intro_IP", QStringLiteral("127.000.000.001"), otherPort);
    ASSERT_TRUE(WaitFor([&] { return server->text(Ctl::Label1) == other->app().texts().TextNotRunning; }));

    server->app().ShowServerDialog();
    AcceptDialog(server->app(), "Intro_Port", {}, port);
    const int arrivals = client->arrivals();
    EXPECT_TRUE(WaitFor([&] { return client->arrivals() > arrivals && client->app().flags().ClientConnected; }));
    EXPECT_EQ(server->app().tcpClient().State(), SocketComponent::kClosed);
}

}  // namespace
}  // namespace telvane::testing
