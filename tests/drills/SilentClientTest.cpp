// A client that connects to the relay's server and never reads: the server's window
// keeps showing every reading at its own pace while frames are skipped, and nothing
// piles up in the server.
#include "tests/support/AppFixture.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>
#include <vector>

#include "screen/net/FrameAssembler.h"
#include "tests/support/DrillPeers.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/OwnResources.h"
#include "tests/support/DrivingRecord.h"
#include "tests/support/MemoryChecker.h"
#include "tests/support/WaitFor.h"

namespace telvane::testing {
namespace {

constexpr int kStalledTicks = 100;

// What the test saw once each of the server's ticks was done.
struct TickSeen {
    int sendsDone = 0;
    std::uint32_t clockReads = 0;  // in debug mode a whole cycle reads the clock twice
    bool readyToSend = false;
    std::string gearShown;
    std::string gearPublished;  // the record the tick read
    qint64 queued = 0;          // bytes the server's connection holds for the system
};

// Bytes that the server socket's connection holds back because the system took no more.
qint64 QueuedIn(SocketComponent& server) {
    qint64 queued = 0;
    for (const QTcpSocket* socket : server.findChildren<QTcpSocket*>()) queued = std::max(queued, socket->bytesToWrite());
    return queued;
}

using SilentClientDrill = CycleFixture;

TEST_F(SilentClientDrill, TheServerShowsEveryTickAndSkipsFramesWithoutPilingThemUp) {
    const std::uint16_t port = FreeLoopbackPort();
    StoreSettings("[Opcions]\nIdioma=English\nScanTime=10\nTipusConexio=1\nPort=" + std::to_string(port) +
                  "\n[Depurar]\nDepurar=True\n");
    SharedTelemetryRecord record = DrivingRecord();
    publisher.Publish(record);
    clock.step = 1;  // counts the readings
    ASSERT_TRUE(Start());
    app->tcpServer().setListenAddress(QHostAddress::LocalHost);

    int sendsDone = 0;
    std::vector<TickSeen> ticks;
    std::uint32_t readsBefore = clock.now;
    QObject context;  // ends these connections before the program goes
    QObject::connect(&app->tcpServer(), &SocketComponent::SendComplete, &context, [&] { ++sendsDone; });
    // After the program's own tick handler: a new gear for every tick.
    QObject::connect(&app->timer1(), &QTimer::timeout, &context, [&] {
        ticks.push_back({sendsDone, clock.now - readsBefore, app->flags().ReadyToSend, Text(Ctl::Label14),
                         std::to_string(record.Gear), QueuedIn(app->tcpServer())});
        readsBefore = clock.now;
        record.Gear = record.Gear % 6 + 1;
        publisher.Publish(record);
    });
    ASSERT_TRUE(WaitFor([&] { return app->tcpServer().State() == SocketComponent::kListening; }));
    SilentClient silent(port);
    ASSERT_TRUE(silent.connected());
    ASSERT_TRUE(WaitFor([&] { return app->flags().ServerConnected && sendsDone > 0; }));
    // The system's send buffer kept small, as on a slow line, so it fills within a second
    // instead of after megabytes.
    for (QTcpSocket* socket : app->tcpServer().findChildren<QTcpSocket*>()) {
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 8192);
    }

    // The system's buffers fill up; from then on no send completes.
    const auto stalledFor = [&](std::size_t count) {
        return ticks.size() >= count && ticks.back().sendsDone == ticks[ticks.size() - count].sendsDone;
    };
    ASSERT_TRUE(WaitFor([&] { return stalledFor(20); }, 30000)) << sendsDone << " sends in " << ticks.size() << " ticks";
    const std::size_t first = ticks.size();
    const std::optional<std::int64_t> residentBefore = ResidentKib(QCoreApplication::applicationPid());
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_TRUE(WaitFor([&] { return ticks.size() >= first + kStalledTicks; }, 30000));
    RecordProperty("StalledTicksPerSecond", static_cast<int>(kStalledTicks * 1000 / std::max<qint64>(1, elapsed.elapsed())));
    const std::optional<std::int64_t> residentAfter = ResidentKib(QCoreApplication::applicationPid());

    for (std::size_t i = first; i < first + kStalledTicks; ++i) {
        SCOPED_TRACE("tick " + std::to_string(i));
        const TickSeen& tick = ticks[i];
        EXPECT_EQ(tick.sendsDone, ticks[first].sendsDone) << "a send completed";
        EXPECT_FALSE(tick.readyToSend);
        EXPECT_EQ(tick.clockReads, 2u) << "the readings cycle did not run to its end";
        EXPECT_EQ(tick.gearShown, tick.gearPublished);
        EXPECT_LE(tick.queued, ticks[first].queued) << "frames pile up";
        EXPECT_LT(tick.queued, static_cast<qint64>(FrameAssembler::kMaxLength));
    }
    ASSERT_TRUE(residentBefore && residentAfter);
    if (kResidentSizeMeaningful) {
        EXPECT_LT(*residentAfter - *residentBefore, 2048) << "KiB more after " << kStalledTicks << " ticks";
    }
    EXPECT_EQ(Text(Ctl::Label1), app->texts().TextRunning);
    EXPECT_EQ(app->tcpServer().State(), SocketComponent::kConnected);

    // Once the client reads, frames flow again on their own.
    const int sendsWhenReading = sendsDone;
    std::size_t received = 0;
    EXPECT_TRUE(WaitFor([&] {
        received += silent.ReadWaiting();
        return sendsDone >= sendsWhenReading + 10;
    }));
    EXPECT_GT(received, 0u);
    if (!kResidentSizeMeaningful) {
        GTEST_SKIP() << kResidentSizeNotCompared;
    }
}

}  // namespace
}  // namespace telvane::testing
