// The dashboard inside the running program: the menu item and its settings, the window
// telling a port that cannot be opened while the panel runs on, and each cycle's message
// as a page receives it, in local, not-running and client modes. Real sockets on
// 127.0.0.1; the tick clock is the test's.
#include <QDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>

#include "screen/readings/TelemetryFrame.h"
#include "screen/ui/AboutWindow.h"
#include "screen/ui/DashboardDialog.h"
#include "tests/support/DrivingRecord.h"
#include "tests/support/AppFixture.h"
#include "tests/support/WaitFor.h"
#include "tests/support/WebPeers.h"

namespace telvane::testing {
namespace {

constexpr char kOnLoopback[] = "PortWeb=0\nIPWeb=127.0.0.1\n";

QJsonObject Parsed(const std::optional<std::string>& message) {
    EXPECT_TRUE(message.has_value());
    return QJsonDocument::fromJson(QByteArray::fromStdString(message.value_or("{}"))).object();
}

QString Field(const QJsonObject& message, const char* key) { return message["f"][key]["t"].toString(); }

class DashboardAppTest : public CycleFixture {
protected:
    bool StartWith(const std::string& options) {
        StoreSettings("[Opcions]\nIdioma=English\n" + options);
        if (!Start()) return false;
        app->timer1().stop();  // ticked by hand
        return true;
    }
    const DashboardServer& server() const { return app->dashboard().server; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(server().port()) + "/"; }
    bool NoticeShown() const { return !app->mainWindow().connectionNotice()->isHidden(); }
};

TEST_F(DashboardAppTest, TheMenuItemTurnsItOnAndOffServesThePageAndTheSettingsKeepIt) {
    ASSERT_TRUE(StartWith(kOnLoopback));
    EXPECT_FALSE(server().running()) << "off unless asked for";
    EXPECT_FALSE(Checked(MenuItem::PanellWeb));
    EXPECT_EQ(Caption(MenuItem::PanellWeb), "Dashboard in the browser");
    EXPECT_EQ(Stored("Opcions", "PanellWeb"), "False");

    Click(MenuItem::PanellWeb);
    ASSERT_TRUE(server().running());
    EXPECT_TRUE(Checked(MenuItem::PanellWeb));
    EXPECT_EQ(Stored("Opcions", "PanellWeb"), "True");
    EXPECT_EQ(Stored("Opcions", "PortWeb"), "0");
    EXPECT_EQ(Stored("Opcions", "IPWeb"), "127.0.0.1");
    EXPECT_EQ(Action(MenuItem::PanellWeb)->toolTip().toStdString(), Url());
    EXPECT_EQ(Action(MenuItem::PanellWeb)->statusTip().toStdString(), Url());
    const auto* dialog = app->mainWindow().findChild<DashboardDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>("lblUrl")->text().toStdString(), Url());

    // The page's files, compiled in.
    const std::pair<const char*, const char*> files[] = {{"/", "dashboard.js"},
                                                          {"/dashboard.js", "WebSocket"},
                                                          {"/dashboard.css", "--bg"},
                                                          {"/manifest.json", "Telvane"},
                                                          {"/icon.png", "PNG"}};
    for (const auto& [path, part] : files) {
        HttpPeer peer(server().port());
        peer.Send(GetRequest(path));
        const auto answer = peer.Response();
        ASSERT_TRUE(answer.has_value()) << path;
        EXPECT_EQ(answer->status, 200) << path;
        EXPECT_NE(answer->body.find(part), std::string::npos) << path;
    }

    app->ShowAbout();
    const auto* about = app->mainWindow().findChild<AboutWindow*>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->findChild<QLabel*>("lblDashboard")->text().toStdString(), "Dashboard in the browser: " + Url());

    Click(MenuItem::Catala);
    EXPECT_EQ(Caption(MenuItem::PanellWeb), "Tauler al navegador");

    Click(MenuItem::PanellWeb);
    EXPECT_FALSE(server().running());
    EXPECT_FALSE(Checked(MenuItem::PanellWeb));
    EXPECT_EQ(Stored("Opcions", "PanellWeb"), "False");
    EXPECT_TRUE(Action(MenuItem::PanellWeb)->statusTip().isEmpty());
}

TEST_F(DashboardAppTest, APortThatCannotBeOpenedIsToldInTheWindowAndTriedAgainWhileThePanelRunsOn) {
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    const std::string port = std::to_string(holder.serverPort());
    ASSERT_TRUE(StartWith("PanellWeb=True\nPortWeb=" + port + "\nIPWeb=127.0.0.1\n"));
    EXPECT_FALSE(server().running());
    TickWith(DrivingRecord());
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Text(Ctl::ConnectionNotice),
              "Dashboard in the browser: Port " + port + " is already in use; choose another port");
    EXPECT_EQ(Text(Ctl::Label1), "rFactor RUNNING") << "the panel runs on";
    EXPECT_EQ(Text(Ctl::Label14), "3");

    holder.close();
    TickWith(DrivingRecord());
    EXPECT_FALSE(server().running()) << "tried again only after a while";
    clock.now += 1000;
    TickWith(DrivingRecord());
    ASSERT_TRUE(server().running());
    EXPECT_EQ(std::to_string(server().port()), port);
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(Action(MenuItem::PanellWeb)->toolTip().toStdString(), Url());
}

TEST_F(DashboardAppTest, AnAddressThatIsNoneIsToldInTheWindow) {
    ASSERT_TRUE(StartWith("PanellWeb=True\nPortWeb=8088\nIPWeb=999.1.1.1\n"));
    TickWith(DrivingRecord());
    EXPECT_FALSE(server().running());
    EXPECT_EQ(Text(Ctl::ConnectionNotice),
              "Dashboard in the browser: Cannot listen on port 8088: \"999.1.1.1\": not an IP address");
}

// What a page receives after each cycle is what the window shows then; an unchanged
// window is sent again only after a second.
TEST_F(DashboardAppTest, EachCycleSendsTheWindowAsItStandsToTheOpenPages) {
    ASSERT_TRUE(StartWith(std::string("PanellWeb=True\n") + kOnLoopback));
    ASSERT_TRUE(server().running());
    TickWith(DrivingRecord());
    PageClient page(server().port());
    ASSERT_TRUE(page.Open());
    ASSERT_TRUE(WaitFor([this] { return server().pageCount() == 1; }));

    TickWith(DrivingRecord());
    const QJsonObject first = Parsed(page.Next());
    EXPECT_TRUE(first["live"].toBool());
    EXPECT_EQ(first["speedUnit"].toString(), "km/h");
    EXPECT_EQ(first["offline"].toString().toStdString(), app->texts().TextDashboardOffline);
    EXPECT_EQ(Field(first, "status").toStdString(), Text(Ctl::Label1));
    EXPECT_EQ(Field(first, "gear"), "3");
    EXPECT_EQ(Field(first, "water").toStdString(), Text(Ctl::Label17));
    EXPECT_EQ(first["f"]["water"]["c"].toString(), Background(17).name().toUpper());
    EXPECT_EQ(Field(first, "brakeTemp2").toStdString(), Text(Ctl::Label45));
    EXPECT_EQ(first["f"]["brakeTemp2"]["c"].toString(), Background(45).name().toUpper());
    EXPECT_TRUE(first["f"]["slow3"]["on"].toBool()) << "wheel 3 turns slower";
    EXPECT_FALSE(first["f"]["slow0"]["on"].toBool());
    EXPECT_EQ(first["f"]["ignition"]["on"].toBool(), true);

    TickWith(DrivingRecord());
    EXPECT_EQ(page.Next(std::chrono::milliseconds(300)), std::nullopt) << "nothing changed";

    clock.now += 1000;
    TickWith(DrivingRecord());
    const QJsonObject again = Parsed(page.Next());
    EXPECT_EQ(again["seq"].toInteger(), first["seq"].toInteger() + 1);
    EXPECT_EQ(again["f"], first["f"]);

    SharedTelemetryRecord fourth = DrivingRecord();
    fourth.Gear = 4;
    TickWith(fourth);
    EXPECT_EQ(Field(Parsed(page.Next()), "gear"), "4");

    publisher.Release();  // the simulator is gone
    app->Timer1_Tick();
    const QJsonObject stopped = Parsed(page.Next());
    EXPECT_FALSE(stopped["live"].toBool());
    EXPECT_EQ(Field(stopped, "status"), "rFactor NOT RUNNING");
}

// A client's readings reach the pages as its frames arrive, between ticks; the server's
// status line decides whether the page shows a live car.
TEST_F(DashboardAppTest, AClientSendsEachFrameItShowsAsItComes) {
    QTcpServer relay;
    ASSERT_TRUE(relay.listen(QHostAddress::LocalHost, 0));
    ASSERT_TRUE(StartWith("PanellWeb=True\nPortWeb=0\nIPWeb=127.0.0.1\nTipusConexio=2\nIP=127.000.000.001\nPort=" +
                          std::to_string(relay.serverPort()) + "\n"));
    QTcpSocket* relayPeer = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        app->Timer1_Tick();
        if (relay.hasPendingConnections()) relayPeer = relay.nextPendingConnection();
        return relayPeer != nullptr;
    }));
    PageClient page(app->dashboard().server.port());
    ASSERT_TRUE(page.Open());
    ASSERT_TRUE(WaitFor([this] { return server().pageCount() == 1; }));

    const auto send = [&](const std::string& frame) {
        relayPeer->write(frame.data(), static_cast<qint64>(frame.size()));
        relayPeer->flush();
    };
    Reading reading;
    reading.Gear = 5;
    reading.InRealtime = 1;
    send(BuildFrame(reading, 0, "rFactor EN MARCHA", '.'));
    QJsonObject shown;
    ASSERT_TRUE(WaitFor([&] {
        if (const auto message = page.Next(std::chrono::milliseconds(20))) shown = Parsed(message);
        return Field(shown, "gear") == "5";
    }));
    EXPECT_TRUE(shown["live"].toBool()) << "the server's status in its own language says running";
    EXPECT_EQ(Field(shown, "status"), "rFactor EN MARCHA");

    send(NotRunningFrame("rFactor NO CARGADO"));
    ASSERT_TRUE(WaitFor([&] {
        if (const auto message = page.Next(std::chrono::milliseconds(20))) shown = Parsed(message);
        return Field(shown, "status") == "rFactor NO CARGADO";
    }));
    EXPECT_FALSE(shown["live"].toBool());
}

}  // namespace
}  // namespace telvane::testing
