// The relay's server program killed with SIGKILL and started again: its client says
// that the connection is lost and why, keeps the last reading under that status as a
// panel whose simulator stopped does, and connects again by itself.
#include <gtest/gtest.h>

#include <QLabel>

#include "screen/ui/LanguageTable.h"
#include "tests/support/DrillPeers.h"
#include "tests/support/ScreenProgram.h"
#include "tests/support/RelayFixture.h"
#include "tests/support/WindowState.h"
#include "tests/support/FileBytes.h"
#include "tests/support/WaitFor.h"

namespace telvane::testing {
namespace {

// The simulated car spends its first seconds in the garage; this deadline covers them.
constexpr int kPastTheGarageMs = 15000;

using RelayServerKill = RelayFixture;

TEST_F(RelayServerKill, TheClientSaysTheConnectionIsLostAndConnectsAgainByItself) {
    StartHostSim();
    WriteScreenSettings(SettingsFile("server"), {.Language = "English", .Mode = 1, .Port = port});
    auto server = StartScreenProgram(SettingsFile("server"));
    ASSERT_TRUE(server->started());
    std::optional<std::string> listening;  // started with --listen 127.0.0.1
    ASSERT_TRUE(WaitFor([&] { return (listening = ListeningAddress(port)).has_value(); })) << server->errorOutput();
    EXPECT_EQ(*listening, "127.0.0.1");
    auto client = StartApp("client", {.Language = "Català", .Mode = 2});
    ASSERT_TRUE(WaitFor([&] { return !client->text(Ctl::Label30).empty(); }, kPastTheGarageMs))
        << server->errorOutput();
    ASSERT_EQ(client->text(Ctl::Label1), FindLanguage("English")->TextRunning);
    const std::string storedBefore = StoredBytes(SettingsFile("client"));
    const Settings settingsBefore = client->app().settings();

    server->Kill();
    ASSERT_TRUE(WaitFor([&] { return !client->app().flags().ClientConnected; }));
    const auto shownApartFromTheConnection = [&] {
        return MainWindowState(client->app(), {Ctl::Label1, Ctl::Label15, Ctl::ConnectionNotice});
    };
    const WindowState last = shownApartFromTheConnection();

    // Two seconds without a frame and a tick later: the lost connection on the status
    // line, and the reason, which once nothing listens is the refusal.
    const LanguageTexts& catalan = *FindLanguage("Català");
    ASSERT_TRUE(WaitFor([&] { return client->text(Ctl::Label1) == catalan.TextConnectionLost; }));
    const std::string refused = "El servidor 127.0.0.1:" + std::to_string(port) +
                                " ha rebutjat la connexió: ningú no escolta en aquest port o ja serveix un altre tauler";
    EXPECT_TRUE(WaitFor([&] { return client->text(Ctl::ConnectionNotice) == refused; }));
    EXPECT_FALSE(client->app().mainWindow().connectionNotice()->isHidden());
    const int ticks = client->ticks();
    ASSERT_TRUE(WaitFor([&] { return client->ticks() >= ticks + 5; }));
    EXPECT_EQ(client->text(Ctl::Label1), catalan.TextConnectionLost);
    EXPECT_EQ(client->text(Ctl::ConnectionNotice), refused);
    EXPECT_EQ(shownApartFromTheConnection(), last);

    // Back on the same port, in another language, so its frames are told apart.
    WriteScreenSettings(SettingsFile("server"), {.Language = "Deutsch", .Mode = 1, .Port = port});
    server = StartScreenProgram(SettingsFile("server"));
    ASSERT_TRUE(server->started());
    EXPECT_TRUE(WaitFor([&] { return client->text(Ctl::Label1) == FindLanguage("Deutsch")->TextRunning; }))
        << server->errorOutput();
    EXPECT_TRUE(client->app().mainWindow().connectionNotice()->isHidden());
    EXPECT_TRUE(client->app().flags().ClientConnected);
    EXPECT_EQ(client->app().settings(), settingsBefore);
    EXPECT_EQ(StoredBytes(SettingsFile("client")), storedBefore);
}

}  // namespace
}  // namespace telvane::testing
