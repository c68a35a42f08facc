// The history endpoints through the dashboard's server over 127.0.0.1: routed beside
// the page's files, downloads named, the texts the panel hands over, and hostile
// requests answered 400 on a connection that goes on serving.
#include "screen/web/DashboardServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "screen/history/SessionDatabase.h"
#include "tests/history/SampleLaps.h"
#include "tests/support/TempDir.h"
#include "tests/support/WebPeers.h"

namespace telvane::testing {
namespace {

class HistoryServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SessionDatabase database(file_);
        session_ = database.AddSession(SampleSession(1000, "Spa"));
        database.AddLap(session_, SampleLap(1));
        ASSERT_EQ(server_.Start("127.0.0.1", 0, file_), std::nullopt);
    }

    HttpAnswer Get(HttpPeer& peer, const std::string& target) {
        peer.Send(GetRequest(target));
        auto answer = peer.Response();
        EXPECT_TRUE(answer.has_value()) << target;
        return answer.value_or(HttpAnswer{});
    }

    TempDir dir_;
    std::filesystem::path file_ = dir_ / "Telvane sessions.db";
    std::int64_t session_ = 0;
    DashboardServer server_{{{"/", "text/html; charset=utf-8", "<p>dashboard</p>"}}};
};

TEST_F(HistoryServerTest, EndpointsAnswerBesideThePageOnOneConnection) {
    HttpPeer peer(server_.port());
    const HttpAnswer sessions = Get(peer, "/api/sessions?page=0");
    EXPECT_EQ(sessions.status, 200);
    EXPECT_EQ(sessions.headers.at("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(sessions.headers.at("cache-control"), "no-store");
    EXPECT_NE(sessions.body.find("\"track\":\"Spa\""), std::string::npos);

    const HttpAnswer csv = Get(peer, "/api/laps.csv?session=" + std::to_string(session_));
    EXPECT_EQ(csv.status, 200);
    EXPECT_EQ(csv.headers.at("content-disposition"),
              "attachment; filename=\"laps-session-" + std::to_string(session_) + ".csv\"");
    EXPECT_EQ(csv.body.substr(0, 9), "lap,time,");
    EXPECT_NE(csv.body.find(",l,l,l,°C,"), std::string::npos) << "metric until the panel says otherwise";

    // The panel turns to imperial units: so do the downloads.
    server_.SetPageUnits(true);
    const HttpAnswer imperial = Get(peer, "/api/laps.csv?session=" + std::to_string(session_));
    EXPECT_NE(imperial.body.find(",gal,gal,gal,°F,"), std::string::npos) << imperial.body;
    EXPECT_NE(imperial.body.find(",mph\r\n"), std::string::npos) << imperial.body;

    EXPECT_EQ(Get(peer, "/").body, "<p>dashboard</p>");
}

TEST_F(HistoryServerTest, HostileRequestsGet400AndTheConnectionServesOn) {
    HttpPeer peer(server_.port());
    const std::string targets[] = {"/api/laps?session=1%00", "/api/trace?lap=1&lap=2", "/api/sessions?page=-5",
          "/api/sessions?page=" + std::string(2000, '7'), "/api/trace?lap=..%2F..%2Fetc%2Fpasswd"};
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        EXPECT_EQ(Get(peer, target).status, 400);
    }
    EXPECT_EQ(Get(peer, "/api/sessions?page=0").status, 200);
}

TEST_F(HistoryServerTest, TheTextsAreWhatThePanelLastHandedOverAcrossARestart) {
    HttpPeer before(server_.port());
    EXPECT_EQ(Get(before, "/api/texts").body, "{}");
    server_.SetPageTexts("{\"w\":{\"laps\":\"Voltes\"}}");
    EXPECT_EQ(Get(before, "/api/texts").body, "{\"w\":{\"laps\":\"Voltes\"}}");
    ASSERT_EQ(server_.Start("127.0.0.1", 0, file_), std::nullopt);
    HttpPeer after(server_.port());
    EXPECT_EQ(Get(after, "/api/texts").body, "{\"w\":{\"laps\":\"Voltes\"}}");
}

}  // namespace
}  // namespace telvane::testing
