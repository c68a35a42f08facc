// The whole road of a reading: the real plugin, driven in this process by the host's
// session or running inside the simulator's own process, and the program showing it.
#include "tests/support/AppFixture.h"

#include <QPushButton>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "tests/support/WaitFor.h"
#include "tests/support/ChildProcess.h"
#include "tools/host/SessionModel.h"

namespace telvane::testing {
namespace {

using std::chrono::milliseconds;

constexpr char kDriver[] = "Jos\u00E9 \u00D1\u00FA\u00F1ez";  // the simulator's player
constexpr char kTrack[] = "Aut\u00F3dromo Sierra Verde";

// A whole number within [low, high], as a readout shows it.
::testing::AssertionResult ShowsNumberWithin(const std::string& text, long low, long high) {
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used);
    } catch (...) {
        used = 0;
    }
    if (text.empty() || used != text.size()) return ::testing::AssertionFailure() << '"' << text << "\" is no number";
    if (value < low || value > high) return ::testing::AssertionFailure() << value << " is outside " << low << ".." << high;
    return ::testing::AssertionSuccess();
}

std::string Rounded(double value) { return std::to_string(static_cast<long>(std::nearbyint(value))); }

using EndToEndTest = AppFixture;

TEST_F(EndToEndTest, TheRealPluginInThisProcessFromStartUpToShutdown) {
    PluginUnderTest plugin;  // publishes under a mapping name of its own
    ASSERT_TRUE(Start());
    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label1), "rFactor NO CARGADO");

    SessionModel session(5);
    plugin.Host().Startup();
    app->Timer1_Tick();
    // Alive, but still in the garage: the cycle stops at the real-time gate.
    EXPECT_EQ(Text(Ctl::Label1), "rFactor EN MARCHA");
    EXPECT_EQ(Text(Ctl::Label14), "");

    while (!session.InRealtime()) session.Advance(0.5);
    session.Advance(20);
    plugin.Host().RealtimeBegins();
    plugin.Host().Scoring(session.ScoringRecord());
    plugin.Host().Telemetry(session.TelemetryRecord());
    app->Timer1_Tick();

    const SharedTelemetryRecord published = plugin.Published();
    EXPECT_EQ(Text(Ctl::Label14), std::to_string(published.Gear));
    EXPECT_EQ(Text(Ctl::Label32), std::to_string(published.LapCount));
    EXPECT_EQ(Text(Ctl::Label2), Rounded(published.TyreTemp[0][0] - 273.15));
    EXPECT_EQ(Text(Ctl::Label13), Rounded(published.TyreTemp[3][2] - 273.15));
    EXPECT_EQ(Text(Ctl::Label17), Rounded(published.WaterTemp));
    EXPECT_EQ(Text(Ctl::Label30), "Formula Telvane F3");
    EXPECT_EQ(Text(Ctl::Label28), kTrack);
    EXPECT_EQ(Text(Ctl::Command1_3),
              "Pos " + std::to_string(published.Place) + " - 0:" + kDriver);
    EXPECT_TRUE(app->mainWindow().command1(6)->isEnabled());

    plugin.Host().Shutdown();
    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label1), "rFactor EN MARCHA");
    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label1), "rFactor NO CARGADO");
    EXPECT_FALSE(app->attached());
}

TEST_F(EndToEndTest, TheSimulatorProcessDrivesTheWindowUntilItStops) {
    ASSERT_TRUE(Start());
    app->timer1().stop();  // ticks by hand, at a pace of the test's own
    const auto tick = [this] {
        app->Timer1_Tick();
        std::this_thread::sleep_for(milliseconds(20));
    };

    ChildProcess simulator;  // inherits the mapping name
    ASSERT_TRUE(simulator.Start(std::string(TELVANE_BIN_DIR) + "/TelvaneHostSim", {"--seed", "5", "--speedup", "10"}));
    // Out of the garage, the gear shows.
    ASSERT_TRUE(WaitFor([&] {
        tick();
        return !Text(Ctl::Label14).empty();
    }));
    for (int i = 0; i < 5; ++i) tick();

    EXPECT_EQ(Text(Ctl::Label1), "rFactor EN MARCHA");
    EXPECT_TRUE(ShowsNumberWithin(Text(Ctl::Label14), -1, 6));
    EXPECT_TRUE(ShowsNumberWithin(Text(Ctl::Label32), 0, 50));
    for (const Ctl tyre : {Ctl::Label2, Ctl::Label7, Ctl::Label13}) {
        EXPECT_TRUE(ShowsNumberWithin(Text(tyre), 5, 160));
    }
    EXPECT_TRUE(ShowsNumberWithin(Text(Ctl::Label17), 20, 130));
    EXPECT_EQ(Text(Ctl::Label30), "Formula Telvane F3");
    EXPECT_EQ(Text(Ctl::Label28), kTrack);

    simulator.Signal(SIGTERM);  // the host shuts the plugin down as it ends
    ChildEnd end;
    ASSERT_TRUE(simulator.WaitFor(milliseconds(10000), end));
    ASSERT_TRUE(end.Exited);
    tick();
    tick();
    EXPECT_EQ(Text(Ctl::Label1), "rFactor NO CARGADO");
    EXPECT_FALSE(app->attached());
    tick();
    EXPECT_EQ(Text(Ctl::Label1), "rFactor NO CARGADO");
}

}  // namespace
}  // namespace telvane::testing
