// The two ends of the relay as the application wires them: the server sends one frame
// at a time on SendComplete, the client cuts bodies out of what arrives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/net/FrameAssembler.h"
#include "screen/net/SocketComponent.h"
#include "tests/net/TestFrame.h"
#include "tests/support/WaitFor.h"

namespace telvane {
namespace {

using testing::Frame;
using testing::WaitFor;

// Bodies of varied size, up to the largest a frame holds, with NULs inside.
std::string Body(int n) {
    std::string body = "reading " + std::to_string(n) + '\0';
    body.append(static_cast<std::size_t>(n * 997) % 32700, static_cast<char>('a' + n % 26));
    return body;
}

TEST(FrameRelayTest, ClientShowsOnlyWholeFramesInTheOrderSent) {
    constexpr int kFrames = 300;
    SocketComponent server, client;
    QObject::connect(&server, &SocketComponent::ConnectionRequest, [&](qint32 id) {
        server.Close();
        server.Accept(id);
    });
    server.setListenAddress(QHostAddress::LocalHost);
    server.Listen();
    ASSERT_EQ(server.State(), SocketComponent::kListening);

    FrameAssembler assembler;
    std::vector<std::string> shown;
    bool rejected = false;
    QObject::connect(&client, &SocketComponent::DataArrival, [&] {
        assembler.Append(client.GetData());
        auto taken = assembler.TakeNewestBody();
        rejected = rejected || taken.lengthFieldRejected;
        if (taken.body) shown.push_back(std::move(*taken.body));
    });
    int sent = 0;
    QObject::connect(&server, &SocketComponent::SendComplete, [&] {
        if (sent < kFrames) server.SendData(Frame(Body(sent++)));
    });
    client.setRemoteHost("127.0.0.1");
    client.setRemotePort(server.LocalPort());
    client.Connect();
    ASSERT_TRUE(WaitFor([&] { return server.State() == SocketComponent::kConnected; }));

    ASSERT_TRUE(server.SendData(Frame(Body(sent++))));
    ASSERT_TRUE(WaitFor([&] { return !shown.empty() && shown.back() == Body(kFrames - 1); }));
    EXPECT_FALSE(rejected);
    int previous = -1;
    for (const auto& body : shown) {
        const int n = std::stoi(body.substr(8));
        EXPECT_GT(n, previous);  // newer each time, never an older frame after a newer one
        EXPECT_EQ(body, Body(n));
        previous = n;
    }
}

}  // namespace
}  // namespace telvane
