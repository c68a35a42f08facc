// A port the settings file stores although no port has that number (an edited file):
// the program starts all the same, keeps the number as stored, and the relay and the
// dashboard each say in the window that they cannot use it, naming it as stored,
// without a word to the error reporter. The tick clock is the test's.
#include "tests/support/AppFixture.h"

#include <string>

namespace telvane::testing {
namespace {

class StoredPortTest : public AppFixture {
protected:
    bool StartWith(const std::string& options) {
        StoreSettings("[Opcions]\nIdioma=English\nIP=127.000.000.001\n" + options + "[Depurar]\nDepurar=1\n");
        if (!Start()) return false;
        app->timer1().stop();  // ticked by hand
        return true;
    }
    std::string Notice() const { return Text(Ctl::ConnectionNotice); }
    bool NoticeShown() const { return !app->mainWindow().connectionNotice()->isHidden(); }
};

const char* const kNoPorts[] = {"70000", "65536", "-1"};

TEST_F(StoredPortTest, AServerOnAPortThatIsNoneSaysSoAndKeepsTheNumber) {
    for (const std::string port : kNoPorts) {
        SCOPED_TRACE(port);
        ASSERT_TRUE(StartWith("TipusConexio=1\nPort=" + port + "\n"));
        for (int i = 0; i < 3; ++i) app->Timer1_Tick();
        EXPECT_EQ(app->tcpServer().LocalPort(), std::stoi(port));
        EXPECT_EQ(app->tcpServer().lastFailure(), SocketFailure::Other);
        EXPECT_EQ(Notice(), "Cannot listen on port " + port + ": Port " + port + " is out of range");
        EXPECT_TRUE(NoticeShown());
        EXPECT_EQ(DebugLine(), "");
        EXPECT_EQ(Stored("Opcions", "Port"), port) << "written back as it was stored";
    }
}

TEST_F(StoredPortTest, AClientOfAPortThatIsNoneNamesItOnceTheFeedIsLost) {
    for (const std::string port : kNoPorts) {
        SCOPED_TRACE(port);
        ASSERT_TRUE(StartWith("TipusConexio=2\nPort=" + port + "\n"));
        app->Timer1_Tick();
        EXPECT_EQ(app->tcpClient().RemotePort(), std::stoi(port));
        EXPECT_EQ(app->tcpClient().lastFailure(), SocketFailure::Other);
        EXPECT_FALSE(NoticeShown()) << "not lost yet";
        clock.now += ServerFeed::kSilenceMs + 1;
        app->Timer1_Tick();
        EXPECT_EQ(Notice(), "Cannot reach server 127.0.0.1:" + port + ": Port " + port + " is out of range");
        EXPECT_EQ(Text(Ctl::Label1), app->texts().TextConnectionLost);
        EXPECT_EQ(DebugLine(), "");
        EXPECT_EQ(Stored("Opcions", "Port"), port);
    }
}

TEST_F(StoredPortTest, TheDashboardOnAPortThatIsNoneSaysSoAndKeepsTheNumber) {
    for (const std::string port : kNoPorts) {
        SCOPED_TRACE(port);
        ASSERT_TRUE(StartWith("PanellWeb=True\nPortWeb=" + port + "\nIPWeb=127.0.0.1\n"));
        EXPECT_FALSE(app->dashboard().server.running());
        EXPECT_EQ(Notice(), "Dashboard in the browser: Cannot listen on port " + port + ": not a port");
        EXPECT_TRUE(NoticeShown());
        clock.now += 1000;  // the next try comes to the same
        app->Timer1_Tick();
        EXPECT_EQ(Notice(), "Dashboard in the browser: Cannot listen on port " + port + ": not a port");
        EXPECT_EQ(DebugLine(), "");
        EXPECT_EQ(Stored("Opcions", "PortWeb"), port);
    }
}

}  // namespace
}  // namespace telvane::testing
