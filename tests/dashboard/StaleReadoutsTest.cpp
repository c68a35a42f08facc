// Readouts that are not current are greyed out in the window and on the dashboard's page
// by the same rule, from the tick their source is known to be dead until the next live
// reading: the local simulator that stops, and the relay's server whose simulator stops
// or whose frames stop coming. The page's "live" and the window's look are read after
// every step, and the strategy window's, where it is open. Real sockets on 127.0.0.1; the
// tick clock is the test's.
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

#include "screen/readings/TelemetryFrame.h"
#include "screen/ui/StrategyWindow.h"
#include "tests/support/DrivingRecord.h"
#include "tests/support/AppFixture.h"
#include "tests/support/WaitFor.h"
#include "tests/support/WebPeers.h"

namespace telvane::testing {
namespace {

// Unchanged windows are sent again this often; each step waits it out, so that every
// step has a message of its own.
constexpr std::uint32_t kResendMs = 1000;

struct Step {
    const char* what;
    std::function<void()> act;
    bool stale;
};

class StaleReadoutsTest : public CycleFixture {
protected:
    bool StartWith(const std::string& options) {
        StoreSettings("[Opcions]\nIdioma=English\nPanellWeb=True\nPortWeb=0\nIPWeb=127.0.0.1\n" + options);
        if (!Start()) return false;
        app->timer1().stop();  // ticked by hand
        page = std::make_unique<PageClient>(app->dashboard().server.port());
        return page->Open() && WaitFor([this] { return app->dashboard().server.pageCount() == 1; });
    }

    // The newest message the page has, once one has come that satisfies `wanted`.
    QJsonObject PageShowing(const std::function<bool(const QJsonObject&)>& wanted) {
        QJsonObject shown;
        const bool came = WaitFor([&] {
            if (const auto message = page->Next(std::chrono::milliseconds(20))) {
                shown = QJsonDocument::fromJson(QByteArray::fromStdString(*message)).object();
            }
            return wanted(shown);
        });
        EXPECT_TRUE(came) << "no message told the window as it stands";
        return shown;
    }

    void Run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            const std::uint64_t before = last;
            step.act();
            const QString status = QString::fromStdString(Text(Ctl::Label1));
            // The message that tells this step's window; earlier ones may still be on the way.
            const QJsonObject shown = PageShowing([&](const QJsonObject& m) {
                return m["seq"].toInteger() > before && m["f"]["status"]["t"].toString() == status;
            });
            last = shown["seq"].toInteger();
            EXPECT_EQ(app->mainWindow().readoutsStale(), step.stale);
            if (app->strategyWindow()) EXPECT_EQ(app->strategyWindow()->stale(), step.stale) << "the strategy window too";
            EXPECT_EQ(shown["live"].toBool(), !step.stale) << "the page follows the window's rule";
        }
    }

    std::unique_ptr<PageClient> page;
    std::uint64_t last = 0;
};

TEST_F(StaleReadoutsTest, ALocalSimulatorThatStopsGreysTheReadoutsUntilItIsBack) {
    ASSERT_TRUE(StartWith(""));
    app->ShowStrategyWindow();
    const auto tick = [this](const SharedTelemetryRecord* record) {
        clock.now += kResendMs;
        if (record) publisher.Publish(*record);
        app->Timer1_Tick();
    };
    const SharedTelemetryRecord driving = DrivingRecord();
    Run({
        {"driving", [&] { tick(&driving); }, false},
        {"the simulator's process is gone",
         [&] {
             publisher.Release();
             tick(nullptr);
         },
         true},
        {"still gone", [&] { tick(nullptr); }, true},
        {"started again",
         [&] {
             ASSERT_TRUE(publisher.Open());
             tick(&driving);
         },
         false},
    });
    EXPECT_EQ(Text(Ctl::Label14), "3") << "the last gear is kept, greyed";
}

TEST_F(StaleReadoutsTest, AClientGreysTheReadoutsWhileItsServerHasNoLiveCar) {
    QTcpServer relay;
    ASSERT_TRUE(relay.listen(QHostAddress::LocalHost, 0));
    ASSERT_TRUE(StartWith("TipusConexio=2\nIP=127.000.000.001\nPort=" + std::to_string(relay.serverPort()) + "\n"));
    QTcpSocket* server = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        app->Timer1_Tick();
        if (relay.hasPendingConnections()) server = relay.nextPendingConnection();
        return server != nullptr;
    }));
    Reading reading;
    reading.Gear = 5;
    reading.InRealtime = 1;
    // Frames are shown as they come, between ticks.
    const auto send = [&](const std::string& frame) {
        server->write(frame.data(), static_cast<qint64>(frame.size()));
        server->flush();
    };
    const auto frameShown = [&](const std::string& status) {
        send(BuildFrame(reading, 0, status, '.'));
        ASSERT_TRUE(WaitFor([&] { return Text(Ctl::Label1) == status; }));
    };
    Run({
        {"the server's car drives", [&] { frameShown("rFactor EN MARCHA"); }, false},
        {"the server's simulator stopped",
         [&] {
             send(NotRunningFrame("rFactor NO CARGADO"));
             ASSERT_TRUE(WaitFor([&] { return Text(Ctl::Label1) == "rFactor NO CARGADO"; }));
         },
         true},
        {"it runs again", [&] { frameShown("rFactor RUNNING"); }, false},
        {"no frame for longer than the bound",
         [&] {
             clock.now += ServerFeed::kSilenceMs + 1;
             app->Timer1_Tick();
         },
         true},
        {"a frame comes: live at once, before any tick", [&] { frameShown("rFactor RUNNING"); }, false},
    });
}

}  // namespace
}  // namespace telvane::testing
