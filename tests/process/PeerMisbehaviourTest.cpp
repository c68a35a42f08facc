// A display program facing a peer of the test's own on 127.0.0.1 that sends exactly the
// bytes each case needs: garbage before good frames, a frame at once on connecting, or
// an endless stream at a server that never reads.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "screen/readings/TelemetryFrame.h"

#include <string>

#include "tests/support/MemoryChecker.h"
#include "tests/support/WaitFor.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RelayFixture.h"

namespace telvane::testing {
namespace {

using std::string_literals::operator""s;

// A server in the test's hands: it takes one client and writes what it is told to.
class FakeServer {
public:
    FakeServer() {
        listener_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&listener_, &QTcpServer::newConnection, [this] {
            peer_ = listener_.nextPendingConnection();
            if (onConnected) onConnected();
        });
    }
    std::uint16_t port() const { return listener_.serverPort(); }
    bool connected() const { return peer_ != nullptr && peer_->state() == QAbstractSocket::ConnectedState; }
    void Send(const std::string& bytes) {
        peer_->write(bytes.data(), static_cast<qint64>(bytes.size()));
        peer_->flush();
    }

    std::function<void()> onConnected;

private:
    QTcpServer listener_;
    QTcpSocket* peer_ = nullptr;  // owned by the listener
};

// A frame as a server sends it, told apart by its gear and status line.
std::string GoodFrame(std::int16_t gear, std::string_view status) {
    Reading reading;
    reading.InRealtime = 1;
    reading.Gear = gear;
    reading.DriverName = "Ann";
    reading.VehicleName = "Formula Test";
    reading.EngineMaxRpm = 9000;
    reading.EngineRpm = 6000;
    return BuildFrame(reading, 1, status, '.');
}

bool Shows(InProcessScreen& client, std::int16_t gear, std::string_view status) {
    return client.text(Ctl::Label14) == std::to_string(gear) && client.text(Ctl::Label1) == status;
}

class PeerMisbehaviour : public RelayFixture {
protected:
    // A client in debug mode, so its error reports can be read, connected to `peer`.
    std::unique_ptr<InProcessScreen> ConnectedClient(FakeServer& peer) {
        auto client = StartApp("client", {.Mode = 2, .Port = peer.port(), .DebugMode = true});
        EXPECT_TRUE(WaitFor([&] { return peer.connected() && client->app().flags().ClientConnected; }));
        return client;
    }
};

TEST_F(PeerMisbehaviour, ClientFindsTheFramesAgainAfterGarbage) {
    const struct {
        const char* name;
        std::string garbage;
        bool reported;  // the garbage itself is a length field that cannot be
    } cases[] = {
        {"letters", "garbage!garbage!", true},
        {"length below the shortest frame", "000003\0\0\0\0"s, true},
        {"length beyond 16 bits", "099999" + std::string(40, '\0'), true},
        {"six digits without the separator", "000080garbage", true},
        {"a frame cut short by the next", "000300\0partial"s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeServer peer;
        auto client = ConnectedClient(peer);
        ASSERT_FALSE(HasFailure());

        const int arrivals = client->arrivals();
        peer.Send(c.garbage);
        ASSERT_TRUE(WaitFor([&] { return client->arrivals() > arrivals; }));
        EXPECT_EQ(client->text(Ctl::DebugLabel21).find("TCPClient_DataArrival") != std::string::npos, c.reported)
            << client->text(Ctl::DebugLabel21);

        // A server sends a frame every tick; one of them comes through whole. The next
        // goes out once the client has taken the last.
        int handled = client->arrivals();
        peer.Send(GoodFrame(4, "first good frame"));
        EXPECT_TRUE(WaitFor([&] {
            if (client->arrivals() > handled) {
                handled = client->arrivals();
                peer.Send(GoodFrame(4, "first good frame"));
            }
            return Shows(*client, 4, "first good frame");
        }));
        // From then on the stream is in step: one frame alone is shown.
        peer.Send(GoodFrame(5, "second good frame"));
        EXPECT_TRUE(WaitFor([&] { return Shows(*client, 5, "second good frame"); }));
    }
}

TEST_F(PeerMisbehaviour, FrameSentTheMomentTheClientConnectsIsShown) {
    FakeServer peer;
    peer.onConnected = [&] { peer.Send(GoodFrame(3, "sent on connecting")); };
    auto client = StartApp("client", {.Mode = 2, .Port = peer.port()});
    EXPECT_TRUE(WaitFor([&] { return Shows(*client, 3, "sent on connecting"); }, 3000));
}

TEST_F(PeerMisbehaviour, ServerReadsAndDropsWhatAFloodingClientSends) {
    auto server = StartApp("server", {.Mode = 1});
    QTcpSocket flooder;
    int framesDuringFlood = 0;
    QObject::connect(&flooder, &QTcpSocket::readyRead, [&] {
        flooder.readAll();
        ++framesDuringFlood;
    });
    ASSERT_TRUE(WaitFor([&] { return server->app().tcpServer().State() == SocketComponent::kListening; }));
    flooder.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(WaitFor([&] { return server->app().flags().ServerConnected && server->sendsDone() > 0; }));

    const std::optional<std::int64_t> before = ResidentKib(QCoreApplication::applicationPid());
    ASSERT_TRUE(before.has_value());
    constexpr qint64 kChunk = 1 << 20;
    constexpr qint64 kFlood = 128 * kChunk;
    const QByteArray chunk(kChunk, 'x');
    qint64 written = 0;
    framesDuringFlood = 0;
    // Only as much is queued here as the kernel takes, so what this process holds is
    // the server's doing.
    EXPECT_TRUE(WaitFor([&] {
        while (written < kFlood && flooder.bytesToWrite() < kChunk) {
            const qint64 queued = flooder.write(chunk);
            if (queued <= 0) return true;  // the connection broke: the checks below say so
            written += queued;
        }
        // A flood taken within one tick shows no frame yet: the server's next tick sends one.
        return written >= kFlood && flooder.bytesToWrite() == 0 && framesDuringFlood > 0;
    }, 60000)) << "the server stopped taking bytes after " << written << " or stopped sending";
    EXPECT_EQ(written, kFlood);
    const std::optional<std::int64_t> after = ResidentKib(QCoreApplication::applicationPid());
    ASSERT_TRUE(after.has_value());
    EXPECT_GT(framesDuringFlood, 0) << "the server kept sending meanwhile";
    EXPECT_EQ(server->app().tcpServer().State(), SocketComponent::kConnected);
    if (!kResidentSizeMeaningful) {
        GTEST_SKIP() << kResidentSizeNotCompared;
    }
    EXPECT_LT(*after - *before, 32 * 1024) << "KiB more after " << kFlood << " bytes";
}

}  // namespace
}  // namespace telvane::testing
