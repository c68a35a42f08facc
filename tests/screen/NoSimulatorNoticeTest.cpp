// While no simulator has been seen since start-up, the window's notice says what to
// check, in the current language, once the ticks have found none for a while; the first
// reading takes it away for good. A failure of the panel's own server comes first, and a
// client, which has no simulator of its own, never shows it.
#include "tests/support/AppFixture.h"

#include <QTcpServer>
#include <QTcpSocket>

#include "screen/readings/TelemetryFrame.h"

#include "screen/ui/ConnectionNotices.h"
#include "screen/ui/LanguageTable.h"
#include "tests/support/DrivingRecord.h"
#include "tests/support/WaitFor.h"

namespace telvane::testing {
namespace {

class NoSimulatorNoticeTest : public CycleFixture {
protected:
    bool StartIn(const std::string& language, const std::string& more = {}) {
        StoreSettings("[Opcions]\nIdioma=" + language + "\n" + more);
        if (!Start()) return false;
        app->timer1().stop();  // ticked by hand
        return true;
    }
    std::string Hint() const { return NoSimulatorNotice(app->texts(), kSimulatorMayRunUnderWine); }
    std::string Notice() const { return Text(Ctl::ConnectionNotice); }
    bool NoticeShown() const { return !app->mainWindow().connectionNotice()->isHidden(); }
    // Ticks with nothing published for as long as the hint waits.
    void TickWithoutSimulatorFor(std::uint32_t ms) {
        for (std::uint32_t waited = 0; waited < ms; waited += 500) {
            app->Timer1_Tick();
            clock.now += 500;
        }
        app->Timer1_Tick();
    }
};

TEST_F(NoSimulatorNoticeTest, SaysWhatToCheckUntilTheFirstReadingInEveryLanguage) {
    for (const LanguageItem& language : LanguageItems()) {
        SCOPED_TRACE(language.storedValue);
        ASSERT_TRUE(StartIn(std::string(language.storedValue)));
        TickWithoutSimulatorFor(TelvaneApp::kNoSimulatorHintMs - 500);
        EXPECT_FALSE(NoticeShown()) << "not before the ticks have looked for a while";

        clock.now += 500;
        app->Timer1_Tick();
        EXPECT_TRUE(NoticeShown());
        EXPECT_EQ(Notice(), Hint());
        EXPECT_EQ(Text(Ctl::Label1), app->texts().TextNotRunning) << "the status line as ever";

        TickWith(DrivingRecord());  // the first reading
        EXPECT_FALSE(NoticeShown()) << "gone in the same tick";
        EXPECT_EQ(Notice(), "");

        // A simulator that stops later is told by the status line, not by the hint.
        publisher.Publish(SharedTelemetryRecord{});
        TickWithoutSimulatorFor(2 * TelvaneApp::kNoSimulatorHintMs);
        EXPECT_EQ(Text(Ctl::Label1), app->texts().TextNotRunning);
        EXPECT_FALSE(NoticeShown());
    }
}

TEST_F(NoSimulatorNoticeTest, NamesTheWineCheckOnLinuxOnly) {
    const LanguageTexts& english = *FindLanguage("English");
    EXPECT_EQ(NoSimulatorNotice(english, false), english.MsgNoSimulator);
    EXPECT_EQ(NoSimulatorNotice(english, true), english.MsgNoSimulator + " " + english.MsgNoSimulatorWine);
    EXPECT_NE(english.MsgNoSimulatorWine.find("Wine"), std::string::npos);
#ifdef __linux__
    EXPECT_TRUE(kSimulatorMayRunUnderWine);
#else
    EXPECT_FALSE(kSimulatorMayRunUnderWine);
#endif
}

// The server's own failure is what the racer must mend first; once it listens, the hint
// takes the notice.
TEST_F(NoSimulatorNoticeTest, AServerThatCannotListenSaysSoFirst) {
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    const std::string port = std::to_string(holder.serverPort());
    ASSERT_TRUE(StartIn("English", "TipusConexio=1\nPort=" + port + "\n"));
    app->tcpServer().setListenAddress(QHostAddress::LocalHost);
    TickWithoutSimulatorFor(TelvaneApp::kNoSimulatorHintMs);
    EXPECT_EQ(Notice(), "Port " + port + " is already in use; choose another port");

    holder.close();
    app->Timer1_Tick();
    ASSERT_EQ(app->tcpServer().State(), SocketComponent::kListening);
    app->Timer1_Tick();
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Notice(), Hint());
}

TEST_F(NoSimulatorNoticeTest, AClientHasNoSimulatorToLookFor) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    ASSERT_TRUE(StartIn("English", "IP=127.000.000.001\nPort=" + std::to_string(server.serverPort()) + "\n"));
    TickWithoutSimulatorFor(TelvaneApp::kNoSimulatorHintMs);
    ASSERT_EQ(Notice(), Hint());

    // Client mode, as the client dialog's OK applies it.
    app->settings().ConnectionMode = ConnectionMode::Client;
    app->Canvia_Conexio(ConnectionMode::Client);
    QTcpSocket* peer = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        app->Timer1_Tick();
        if (server.hasPendingConnections()) peer = server.nextPendingConnection();
        return peer != nullptr;
    }));
    // A server whose frames keep coming: nothing else would take the notice.
    const std::string frame = BuildFrame(Reading{}, 0, "rFactor RUNNING", '.');
    for (std::uint32_t waited = 0; waited <= TelvaneApp::kNoSimulatorHintMs; waited += 500) {
        peer->write(frame.data(), static_cast<qint64>(frame.size()));
        peer->flush();
        ASSERT_TRUE(WaitFor([&] { return Text(Ctl::Label1) == "rFactor RUNNING"; }));
        clock.now += 500;
        app->Timer1_Tick();
        app->surface().setText(Ctl::Label1, "");  // to see the next frame arrive
    }
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(Notice(), "");

    // Back to a panel of its own, which has still seen no simulator.
    Click(MenuItem::Cap);
    app->Timer1_Tick();
    EXPECT_EQ(Notice(), Hint());
}

}  // namespace
}  // namespace telvane::testing
