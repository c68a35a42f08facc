// Real TelvaneScreen programs, each started with its own settings file, as clients of a
// server in the test process.
#include <gtest/gtest.h>

#include "tests/support/WaitFor.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RelayFixture.h"

namespace telvane::testing {
namespace {

class ScreenProcess : public RelayFixture {
protected:
    std::unique_ptr<ChildProcess> StartScreen(const std::string& name, ScreenSettings settings) {
        settings.Port = port;
        WriteScreenSettings(SettingsFile(name), settings);
        auto program = std::make_unique<ChildProcess>(
            BuiltProgram("TelvaneScreen"),
            std::vector<std::string>{"--settings", SettingsFile(name).string()});
        EXPECT_TRUE(program->started());
        return program;
    }
};

TEST_F(ScreenProcess, KilledClientProgramStartedAgainIsServedWithinTwoServerTicks) {
    auto server = StartApp("server", {.Mode = 1});
    auto client = StartScreen("client", {.Mode = 2});
    ASSERT_TRUE(WaitFor([&] { return server->sendsDone() > 0; })) << client->errorOutput();

    const int ticksWhenKilled = server->ticks();
    int ticksWhenListening = -1;
    server->afterEachTick([&] {
        if (ticksWhenListening < 0 && server->app().tcpServer().State() == SocketComponent::kListening) {
            ticksWhenListening = server->ticks();
        }
    });
    client->Kill();
    ASSERT_TRUE(WaitFor([&] { return ticksWhenListening >= 0; }));
    EXPECT_LE(ticksWhenListening - ticksWhenKilled, 2);

    int ticksWhenAccepted = -1;
    int ticksWhenSent = -1;
    server->afterConnectionRequest([&] { ticksWhenAccepted = server->ticks(); });
    QObject context;
    QObject::connect(&server->app().tcpServer(), &SocketComponent::SendComplete, &context, [&] {
        if (ticksWhenAccepted >= 0 && ticksWhenSent < 0) ticksWhenSent = server->ticks();
    });
    client = StartScreen("client", {.Mode = 2});
    ASSERT_TRUE(WaitFor([&] { return ticksWhenSent >= 0; })) << client->errorOutput();
    EXPECT_LE(ticksWhenSent - ticksWhenAccepted, 2);

    // The new program stays connected and keeps taking frames.
    const int sent = server->sendsDone();
    EXPECT_TRUE(WaitFor([&] { return server->sendsDone() >= sent + 5; }));
    EXPECT_EQ(server->app().tcpServer().State(), SocketComponent::kConnected);
    EXPECT_TRUE(client->running());
}

}  // namespace
}  // namespace telvane::testing
