// The relay on its own, over the settings it is given: each connection mode's upkeep
// opens only the socket that mode wants, the status line follows it, and closing the
// relay closes whichever is open. Real sockets on 127.0.0.1.
#include "screen/app/RelayLink.h"

#include <gtest/gtest.h>

#include <QTcpServer>

#include "tests/support/FakeTickClock.h"

namespace telvane::testing {
namespace {

TEST(RelayLinkTest, EachModeKeepsOnlyItsOwnSocketOpenUntilTheRelayCloses) {
    QTcpServer peer;  // what the client connects to
    ASSERT_TRUE(peer.listen(QHostAddress::LocalHost, 0));
    LanguageTexts texts;
    texts.TextListening = "listening";
    texts.TextConnecting = "connecting";
    const struct {
        ConnectionMode mode;
        std::int16_t server, client;
        std::string_view status;
        bool readyToSend;
    } cases[] = {
        {ConnectionMode::None, SocketComponent::kClosed, SocketComponent::kClosed, "", false},
        {ConnectionMode::Server, SocketComponent::kListening, SocketComponent::kClosed, "listening", true},
        {ConnectionMode::Client, SocketComponent::kClosed, SocketComponent::kConnecting, "connecting", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Settings settings;
        settings.ConnectionMode = c.mode;
        settings.ServerAddress = "127.000.000.001";
        settings.ConnectionPort = TcpPort(c.mode == ConnectionMode::Client ? peer.serverPort() : 0);
        ConnectionFlags flags;
        FakeTickClock clock;
        RelayLink relay(settings, flags, clock, QHostAddress::LocalHost);

        relay.FollowSockets();
        relay.Upkeep();
        EXPECT_EQ(relay.server().State(), c.server);
        EXPECT_EQ(relay.client().State(), c.client);
        EXPECT_EQ(relay.StatusText(texts), c.status);
        EXPECT_EQ(flags.ReadyToSend, c.readyToSend);
        EXPECT_EQ(relay.Notice(texts), "") << "nothing failed";
        EXPECT_FALSE(relay.feedLost());

        relay.Close();
        EXPECT_EQ(relay.server().State(), SocketComponent::kClosed);
        EXPECT_EQ(relay.client().State(), SocketComponent::kClosed);
    }
}

}  // namespace
}  // namespace telvane::testing
