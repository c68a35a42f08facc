// The running program tells a relay connection that does not work: a client whose
// server refuses, closes or stays silent shows the lost connection and why, and a
// server that cannot listen says why and tries again quietly. Real sockets on
// 127.0.0.1 with a listener of the test's own; the tick clock is the test's, so it
// decides when the two seconds without a frame have passed.
#include "tests/support/AppFixture.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <vector>

#include "screen/readings/TelemetryFrame.h"
#include "screen/ui/LanguageTable.h"
#include "tests/support/WaitFor.h"

namespace telvane::testing {
namespace {

constexpr char kServerStatus[] = "Testserver";

class ConnectionNoticeTest : public AppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
        port = listener.serverPort();
        QObject::connect(&listener, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* peer = listener.nextPendingConnection()) accepted.push_back(peer);
        });
    }

    // The program as a client of the test's listener, or as a server on its port,
    // ticked by hand only.
    bool StartIn(int mode, const std::string& language, const std::string& more = {}) {
        StoreSettings("[Opcions]\nIdioma=" + language + "\nTipusConexio=" + std::to_string(mode) +
                      "\nIP=127.000.000.001\nPort=" + std::to_string(port) + "\n" + more);
        if (!Start()) return false;
        app->timer1().stop();
        app->tcpServer().setListenAddress(QHostAddress::LocalHost);
        return true;
    }

    // Ticks until `done` holds, letting the sockets work between the ticks; `done` is
    // asked after they have, before the next tick.
    bool TickUntil(const std::function<bool()>& done) {
        return WaitFor([&] {
            if (done()) return true;
            app->Timer1_Tick();
            return false;
        });
    }

    bool Connected() { return TickUntil([this] { return app->flags().ClientConnected && !accepted.empty(); }); }

    void SendFrame(QTcpSocket& peer) {
        const std::string frame = BuildFrame(Reading{}, 0, kServerStatus, '.');
        peer.write(frame.data(), static_cast<qint64>(frame.size()));
        peer.flush();
    }

    std::string Notice() const { return Text(Ctl::ConnectionNotice); }
    bool NoticeShown() const { return !app->mainWindow().connectionNotice()->isHidden(); }
    std::string Server() const { return "127.0.0.1:" + std::to_string(port); }
    void PassTheBound() { clock.now += ServerFeed::kSilenceMs + 1; }

    QTcpServer listener;
    std::uint16_t port = 0;
    std::vector<QTcpSocket*> accepted;  // owned by the listener
};

TEST_F(ConnectionNoticeTest, AServerThatRefusesIsNamedOnceTwoSecondsHavePassed) {
    listener.close();  // nothing listens on the port any more
    const struct {
        const char* language;
        std::string refused;
    } cases[] = {
        {"English", "Server " + Server() + " refused the connection: nothing is listening on that port, or it is serving another panel"},
        {"Deutsch", "Server " + Server() + " hat die Verbindung abgelehnt: auf diesem Port wartet niemand, oder er bedient schon ein anderes Panel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(StartIn(2, c.language));
        const LanguageTexts& texts = app->texts();
        ASSERT_TRUE(TickUntil([this] { return app->tcpClient().lastFailure() == SocketFailure::Refused; }));
        app->Timer1_Tick();
        // Within the bound the panel still waits for its first frame.
        EXPECT_EQ(Text(Ctl::Label1), texts.TextScanning);
        EXPECT_FALSE(NoticeShown());

        PassTheBound();
        app->Timer1_Tick();
        EXPECT_EQ(Text(Ctl::Label1), texts.TextConnectionLost);
        EXPECT_EQ(Notice(), c.refused);
        EXPECT_TRUE(NoticeShown());
        // It stays so while the program keeps trying.
        for (int i = 0; i < 5; ++i) app->Timer1_Tick();
        EXPECT_EQ(Notice(), c.refused);
        EXPECT_EQ(Text(Ctl::Label1), texts.TextConnectionLost);
    }
}

TEST_F(ConnectionNoticeTest, ASilentServerIsNamedThenGivenUpAndAFrameEndsTheLossAtOnce) {
    ASSERT_TRUE(StartIn(2, "English"));
    const LanguageTexts& texts = app->texts();
    ASSERT_TRUE(Connected());
    const std::uint32_t connectedAt = clock.now;
    const std::string silent = "No data from server " + Server() + " for more than 2 seconds";

    clock.now += ServerFeed::kSilenceMs;
    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label1), texts.TextScanning);
    EXPECT_FALSE(NoticeShown());

    clock.now += 1;
    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label1), texts.TextConnectionLost);
    EXPECT_EQ(Notice(), silent);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Text(Ctl::Label15), texts.TextConnected) << "the socket itself stands";

    // Silent past its grace, the connection is dropped and made anew; still no frame.
    clock.now = connectedAt + ServerFeed::kGiveUpMs + 1;
    ASSERT_TRUE(TickUntil([this] { return accepted.size() == 2 && app->flags().ClientConnected; }));
    EXPECT_EQ(Notice(), silent);
    EXPECT_EQ(Text(Ctl::Label1), texts.TextConnectionLost);

    // The server speaks on the new connection: its status and no notice, before any tick.
    SendFrame(*accepted.back());
    ASSERT_TRUE(WaitFor([this] { return Text(Ctl::Label1) == kServerStatus; }));
    EXPECT_FALSE(NoticeShown());
    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label1), kServerStatus);
    EXPECT_FALSE(NoticeShown());
}

TEST_F(ConnectionNoticeTest, AServerThatClosesIsNamedAndThenItsRefusal) {
    ASSERT_TRUE(StartIn(2, "Español"));
    const LanguageTexts& texts = app->texts();
    ASSERT_TRUE(Connected());
    SendFrame(*accepted.front());
    ASSERT_TRUE(WaitFor([this] { return Text(Ctl::Label1) == kServerStatus; }));

    // The server goes: it ends the connection and listens no more.
    listener.close();
    accepted.front()->close();
    ASSERT_TRUE(WaitFor([this] { return app->tcpClient().lastFailure() == SocketFailure::ClosedByPeer; }));
    PassTheBound();
    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label1), texts.TextConnectionLost);
    EXPECT_EQ(Notice(), "El servidor " + Server() + " cerró la conexión");

    // Trying again meets a refusal, which is the reason from then on.
    EXPECT_TRUE(TickUntil([&] {
        return Notice() == "El servidor " + Server() + " rechazó la conexión: nadie escucha en ese puerto o ya sirve a otro panel";
    }));
    EXPECT_EQ(Text(Ctl::Label1), texts.TextConnectionLost);
    EXPECT_TRUE(NoticeShown());
}

TEST_F(ConnectionNoticeTest, LeavingClientModeTakesTheNoticeAway) {
    listener.close();
    ASSERT_TRUE(StartIn(2, "English"));
    ASSERT_TRUE(TickUntil([this] { return app->tcpClient().lastFailure() == SocketFailure::Refused; }));
    PassTheBound();
    app->Timer1_Tick();
    ASSERT_TRUE(NoticeShown());

    Click(MenuItem::Cap);
    app->Timer1_Tick();
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(Text(Ctl::Label1), app->texts().TextNotRunning);
}

// The listener holds the port; the program's server tries it on every tick without a
// word to the error reporter, says why in the window, and listens once the port is free.
TEST_F(ConnectionNoticeTest, APortInUseIsNamedQuietlyUntilItIsFree) {
    const struct {
        const char* language;
        std::string inUse;
    } cases[] = {
        {"English", "Port " + std::to_string(port) + " is already in use; choose another port"},
        {"Deutsch", "Port " + std::to_string(port) + " ist bereits belegt; bitte einen anderen Port wählen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(StartIn(1, c.language, "[Depurar]\nDepurar=1\n"));
        const LanguageTexts& texts = app->texts();
        for (int i = 0; i < 20; ++i) app->Timer1_Tick();
        EXPECT_EQ(app->tcpServer().lastFailure(), SocketFailure::AddressInUse);
        EXPECT_EQ(Notice(), c.inUse);
        EXPECT_TRUE(NoticeShown());
        EXPECT_EQ(Text(Ctl::Label15), texts.TextNone);
        EXPECT_EQ(DebugLine(), "") << "a port in use is no failure of a procedure";
    }

    listener.close();
    app->Timer1_Tick();
    EXPECT_EQ(app->tcpServer().State(), SocketComponent::kListening);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(Notice(), "");
    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label15), app->texts().TextListening);
}

}  // namespace
}  // namespace telvane::testing
