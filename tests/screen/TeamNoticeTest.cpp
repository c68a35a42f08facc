// The running program names what keeps its team view from the broker in the notice
// area, in its own language, and runs on: a broker that does not answer, and one whose
// address does not resolve. Nothing listens on the port the test gives. Its dashboard
// serves the team page and the team view.
#include "tests/support/AppFixture.h"

#include <QTcpServer>

#include "screen/team/JsonReader.h"
#include "tests/support/WaitFor.h"
#include "tests/support/WebPeers.h"

namespace telvane::testing {
namespace {

class TeamNoticeTest : public AppFixture {
protected:
    // Starts the program as a watcher of team Blue. The text in more lands before the [Equip]
    // header, so its keys belong to [Opcions]. False means that no port could be had or the
    // program did not start.
    bool StartWatching(const std::string& language, const std::string& host, const std::string& more = {}) {
        // Listening on port 0 lets the system pick a free port; closing the socket again leaves a
        // number where a connection finds nobody.
        QTcpServer closed;
        if (!closed.listen(QHostAddress::LocalHost, 0)) return false;
        const std::uint16_t port = closed.serverPort();
        closed.close();
        StoreSettings("[Opcions]\nIdioma=" + language + "\n" + more + "[Equip]\nMira=True\nEquip=Blue\nServidor=" + host +
                      "\nPort=" + std::to_string(port) + "\nTLS=False\n");
        if (!Start()) return false;
        // From here the cycles run only when a test calls Timer1_Tick.
        app->timer1().stop();
        return true;
    }

    // The broker's failure arrives in its own time, so each round runs one cycle and then compares
    // the whole notice.
    bool TickUntilNotice(const std::string& expected) {
        return WaitFor([&] {
            app->Timer1_Tick();
            return Text(Ctl::ConnectionNotice) == expected;
        });
    }
};

TEST_F(TeamNoticeTest, ABrokerThatCannotBeHadIsNamedInThePanelsLanguage) {
#ifndef TELVANE_TEAM_VIEW
    GTEST_SKIP() << "built without the team view";
#else
    // Names under .invalid are reserved never to resolve, so the last row fails at the lookup,
    // while the first two get as far as the closed port.
    const struct {
        const char* language;
        const char* host;
        std::string notice;
    } cases[] = {
        {"English", "127.0.0.1", "Team: the team's broker 127.0.0.1 does not answer; trying again"},
        {"Català", "127.0.0.1", "Equip: el servidor de l'equip 127.0.0.1 no respon; es torna a provar"},
        {"English", "broker.telvane.invalid", "Team: the address broker.telvane.invalid of the team's broker is not known"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        ASSERT_TRUE(StartWatching(c.language, c.host));
        EXPECT_TRUE(TickUntilNotice(c.notice)) << Text(Ctl::ConnectionNotice);
        EXPECT_FALSE(app->mainWindow().connectionNotice()->isHidden());
        // One more cycle after the failure still updates the main label.
        app->Timer1_Tick();
        EXPECT_EQ(Text(Ctl::Label1), app->texts().TextNotRunning) << "the panel runs on";
    }
#endif
}

TEST_F(TeamNoticeTest, TheDashboardServesTheTeamPageAndView) {
#ifndef TELVANE_TEAM_VIEW
    GTEST_SKIP() << "built without the team view";
#else
    // With PortWeb=0 the dashboard takes a free port, which is read back from the running server
    // for the requests.
    ASSERT_TRUE(StartWatching("English", "127.0.0.1", "PanellWeb=True\nPortWeb=0\nIPWeb=127.0.0.1\n"));
    const std::uint16_t port = app->dashboard().server.port();
    ASSERT_NE(port, 0);
    // Each request opens a connection of its own; the result is empty when no response came, so
    // callers test it before use.
    const auto get = [&](const char* path) {
        HttpPeer peer(port);
        peer.Send(GetRequest(path));
        return peer.Response();
    };
    const auto page = get("/team.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("team.js"), std::string::npos);

    const std::string unreachable = "the team's broker 127.0.0.1 does not answer; trying again";
    std::optional<JsonValue> view;
    // The test's clock moves on a second per round, as it does not run by itself. The answer is
    // kept outside the lambda, so the checks below read the same view whose status matched. A
    // missing answer, another status code or unreadable JSON just leads to another round.
    ASSERT_TRUE(WaitFor([&] {
        clock.now += 1000;
        app->Timer1_Tick();
        const auto answer = get("/api/team");
        if (!answer || answer->status != 200) return false;
        view = ReadJson(answer->body);
        return view && view->Find("status") && view->Find("status")->text == unreachable;
    }));
    EXPECT_EQ(view->Find("team")->text, "Blue");
    EXPECT_TRUE(view->Find("cars")->items.empty());
#endif
}

}  // namespace
}  // namespace telvane::testing
