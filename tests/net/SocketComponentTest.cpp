#include "screen/net/SocketComponent.h"

#include <gtest/gtest.h>

#include <QTcpServer>

#include <string>

#include "tests/support/WaitFor.h"

namespace telvane {
namespace {

using testing::WaitFor;

bool IsConnectingOrConnected(const SocketComponent& s) {
    return s.State() == SocketComponent::kConnecting || s.State() == SocketComponent::kConnected;
}

// A server as the relay runs it: on a request, close, then accept on the same instance.
class SocketComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        QObject::connect(&server, &SocketComponent::ConnectionRequest, [this](qint32 id) {
            ++requests;
            server.Close();
            server.Accept(id);
        });
        Listen(0);
        ASSERT_EQ(server.State(), SocketComponent::kListening);
        port = server.LocalPort();
        ASSERT_GT(port, 0);
    }

    void Listen(std::int32_t localPort) {
        server.setListenAddress(QHostAddress::LocalHost);
        server.setLocalPort(localPort);
        server.Listen();
    }

    void StartClient(SocketComponent& client) {
        client.setRemoteHost("127.0.0.1");
        client.setRemotePort(port);
        client.Connect();
    }

    void ConnectClient(SocketComponent& client) {
        StartClient(client);
        EXPECT_EQ(client.State(), SocketComponent::kConnecting);
        ASSERT_TRUE(WaitFor([&] {
            return client.State() == SocketComponent::kConnected &&
                   server.State() == SocketComponent::kConnected;
        }));
    }

    SocketComponent server;
    std::int32_t port = 0;
    int requests = 0;
};

TEST_F(SocketComponentTest, AcceptedConnectionStopsListeningSoASecondClientIsRefused) {
    SocketComponent first, second;
    ConnectClient(first);
    EXPECT_EQ(requests, 1);

    StartClient(second);
    ASSERT_TRUE(WaitFor([&] { return second.State() != SocketComponent::kConnecting; }));
    EXPECT_FALSE(IsConnectingOrConnected(second));
    EXPECT_FALSE(second.lastError().isEmpty());
    EXPECT_EQ(server.State(), SocketComponent::kConnected);
    EXPECT_EQ(first.State(), SocketComponent::kConnected);

    // The first leaves; the server notices through its state and listens again.
    first.Close();
    EXPECT_EQ(first.State(), SocketComponent::kClosed);
    ASSERT_TRUE(WaitFor([&] { return server.State() != SocketComponent::kConnected; }));
    server.Close();
    Listen(port);
    ASSERT_EQ(server.State(), SocketComponent::kListening);
    ConnectClient(second);
    EXPECT_EQ(requests, 2);
}

TEST_F(SocketComponentTest, BytesArriveUnchangedAndSendCompleteFiresOnce) {
    SocketComponent client;
    ConnectClient(client);
    std::string sent;
    for (int i = 0; sent.size() < 200000; ++i) sent += static_cast<char>(i % 256);  // NULs and high bytes
    int completions = 0;
    QObject::connect(&server, &SocketComponent::SendComplete, [&] { ++completions; });
    std::string received;
    qint64 announced = 0;
    QObject::connect(&client, &SocketComponent::DataArrival, [&](qint64 bytes) {
        announced += bytes;
        received += client.GetData();
    });

    ASSERT_TRUE(server.SendData(sent));
    ASSERT_TRUE(WaitFor([&] { return received.size() >= sent.size() && completions > 0; }));
    testing::DrainEvents();
    EXPECT_EQ(received, sent);
    EXPECT_EQ(announced, static_cast<qint64>(sent.size()));
    EXPECT_EQ(completions, 1);
}

TEST_F(SocketComponentTest, ServerDropsWhatItsClientSends) {
    SocketComponent client;
    ConnectClient(client);
    int arrivals = 0;
    QObject::connect(&server, &SocketComponent::DataArrival, [&] { ++arrivals; });
    bool clientDone = false;
    QObject::connect(&client, &SocketComponent::SendComplete, [&] { clientDone = true; });

    // Far more than the system's buffers hold: it all goes out only if the server reads.
    ASSERT_TRUE(client.SendData(std::string(32 * 1024 * 1024, 'x')));
    ASSERT_TRUE(WaitFor([&] { return clientDone; }, 60000));
    testing::DrainEvents();
    EXPECT_EQ(server.GetData(), "");
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(server.State(), SocketComponent::kConnected);
}

TEST_F(SocketComponentTest, CloseReleasesBothEnds) {
    SocketComponent client;
    ConnectClient(client);
    server.Close();
    EXPECT_EQ(server.State(), SocketComponent::kClosed);
    EXPECT_FALSE(server.SendData("late"));
    ASSERT_TRUE(WaitFor([&] { return client.State() != SocketComponent::kConnected; }));
    EXPECT_FALSE(IsConnectingOrConnected(client));
    EXPECT_EQ(client.lastFailure(), SocketFailure::ClosedByPeer);
    client.Close();
    EXPECT_EQ(client.State(), SocketComponent::kClosed);
    EXPECT_EQ(client.lastFailure(), SocketFailure::None);
    EXPECT_TRUE(client.lastError().isEmpty());
}

TEST_F(SocketComponentTest, ConnectingToAClosedPortFails) {
    server.Close();
    SocketComponent client;
    StartClient(client);
    ASSERT_TRUE(WaitFor([&] { return client.State() != SocketComponent::kConnecting; }));
    EXPECT_FALSE(IsConnectingOrConnected(client));
    EXPECT_EQ(client.lastFailure(), SocketFailure::Refused);
    EXPECT_FALSE(client.lastError().isEmpty());
    EXPECT_EQ(client.RemoteHost(), "127.0.0.1");
    EXPECT_EQ(client.RemotePort(), port);
}

TEST_F(SocketComponentTest, ARequestNobodyAcceptsIsDropped) {
    SocketComponent other;
    other.setListenAddress(QHostAddress::LocalHost);
    other.setLocalPort(0);
    other.Listen();
    int otherRequests = 0;
    QObject::connect(&other, &SocketComponent::ConnectionRequest, [&] { ++otherRequests; });
    SocketComponent client;
    client.setRemoteHost("127.0.0.1");
    client.setRemotePort(other.LocalPort());
    client.Connect();
    ASSERT_TRUE(WaitFor([&] { return otherRequests == 1 && client.State() != SocketComponent::kConnecting &&
                                     client.State() != SocketComponent::kConnected; }));
    EXPECT_EQ(other.State(), SocketComponent::kListening);
}

TEST_F(SocketComponentTest, AcceptingAnUnknownRequestFails) {
    SocketComponent other;
    other.Accept(12345);
    EXPECT_EQ(other.State(), SocketComponent::kError);
    EXPECT_FALSE(other.lastError().isEmpty());
}

TEST_F(SocketComponentTest, ListeningFailureGivesTheSystemsReason) {
    SocketComponent busy;  // the fixture's server holds the port
    busy.setListenAddress(QHostAddress::LocalHost);
    busy.setLocalPort(port);
    busy.Listen();
    EXPECT_NE(busy.State(), SocketComponent::kListening);
    EXPECT_EQ(busy.lastFailure(), SocketFailure::AddressInUse);
    EXPECT_FALSE(busy.lastError().isEmpty());

    busy.setLocalPort(70000);
    busy.Listen();
    EXPECT_EQ(busy.State(), SocketComponent::kError);
    EXPECT_EQ(busy.lastFailure(), SocketFailure::Other);
    EXPECT_FALSE(busy.lastError().isEmpty());

    busy.Close();
    EXPECT_EQ(busy.State(), SocketComponent::kClosed);
    EXPECT_EQ(busy.lastFailure(), SocketFailure::None);
    EXPECT_TRUE(busy.lastError().isEmpty());

    // A listen that works after one that failed leaves no failure either.
    busy.setLocalPort(port);
    busy.Listen();
    ASSERT_NE(busy.State(), SocketComponent::kListening);
    server.Close();
    busy.Listen();
    EXPECT_EQ(busy.State(), SocketComponent::kListening);
    EXPECT_EQ(busy.lastFailure(), SocketFailure::None);
    EXPECT_TRUE(busy.lastError().isEmpty());
}

}  // namespace
}  // namespace telvane
