// A link stops at once while its connection is still being made: to an address that
// swallows the connection (a listener whose backlog is full drops the handshake, as a
// firewall does) and to one that takes it and never speaks MQTT. The first is named as
// not answering once the attempt's bound runs out, well before the system's own connect
// timeout of about two minutes. Before all that the broker's name is looked up: a link
// connects only once it is found, stops while its lookup hangs, and the lookup it left
// behind ends later without harm.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "screen/team/ClientId.h"
#include "screen/team/MqttLink.h"
#include "tests/team/Eventually.h"
#include "tests/team/HeldLookup.h"

namespace telvane {
namespace {

using namespace std::chrono_literals;
using testing::Eventually;
using testing::HeldLookup;

// A listener on 127.0.0.1 at a port of the system's choice; with `full`, its backlog of
// one is taken at once, so the kernel drops every later handshake.
class Listener {
public:
    explicit Listener(bool full) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);  // Accept takes only what waits
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 0) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        if (full) {
            const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
            if (::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
            open_.push_back(filler);
        }
    }
    ~Listener() {
        for (const int fd : open_) ::close(fd);
        if (fd_ >= 0) ::close(fd_);
    }
    std::uint16_t port() const { return port_; }
    // Takes a waiting connection, if any, and keeps it open without a word.
    bool Accept() {
        const int taken = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK);
        if (taken < 0) return false;
        open_.push_back(taken);
        return true;
    }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::vector<int> open_;
};

// True while some socket of this machine is still sending its handshake to `port` on
// 127.0.0.1 (state SYN_SENT in /proc/net/tcp).
bool HandshakePendingTo(std::uint16_t port) {
    std::ifstream table("/proc/net/tcp");
    char remote[16];
    std::snprintf(remote, sizeof remote, "0100007F:%04X", port);
    std::string line;
    std::getline(table, line);  // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, peer, state;
        fields >> slot >> local >> peer >> state;
        if (peer == remote && state == "02") return true;
    }
    return false;
}

MqttOptions OptionsTo(std::uint16_t port) {
    MqttOptions o;
    o.host = "127.0.0.1";
    o.port = port;
    o.tls = true;  // the slowest path: a handshake of its own after the connection's
    o.clientId = TeamClientId("stop-test");
    return o;
}

// Stop, on a thread of its own so that a stop that hangs fails the test instead of
// holding it; the bound only keeps a broken link from hanging the run.
bool StopsPromptly(MqttLink& link) {
    auto stopped = std::async(std::launch::async, [&] { link.Stop(); });
    return stopped.wait_for(60s) == std::future_status::ready;
}

TEST(LinkStopTest, StopsWhileItsConnectionIsBeingMade) {
    {
        SCOPED_TRACE("an address that swallows the connection");
        Listener full(true);
        ASSERT_NE(full.port(), 0);
        MqttLink link(OptionsTo(full.port()));
        link.Start();
        ASSERT_TRUE(Eventually([&] { return HandshakePendingTo(full.port()); })) << "the connection is under way";
        EXPECT_TRUE(StopsPromptly(link));
        EXPECT_EQ(link.report().status, LinkStatus::Off);
    }
    {
        SCOPED_TRACE("an address that takes the connection and never speaks");
        Listener silent(false);
        ASSERT_NE(silent.port(), 0);
        MqttLink link(OptionsTo(silent.port()));
        link.Start();
        ASSERT_TRUE(Eventually([&] { return silent.Accept(); }));
        EXPECT_TRUE(StopsPromptly(link));
        EXPECT_EQ(link.connections(), 0u);
    }
}

TEST(LinkStopTest, AnAddressThatSwallowsTheConnectionIsNamedAsNotAnswering) {
    Listener full(true);
    ASSERT_NE(full.port(), 0);
    MqttLink link(OptionsTo(full.port()));
    link.Start();
    EXPECT_TRUE(Eventually([&] { return link.report().status == LinkStatus::Unreachable; }))
        << static_cast<int>(link.report().status) << " " << link.report().detail;
    EXPECT_TRUE(StopsPromptly(link));
}

TEST(LinkStopTest, ConnectsOnlyOnceTheBrokersNameIsFound) {
    Listener silent(false);
    ASSERT_NE(silent.port(), 0);
    HeldLookup held;
    MqttLink link(OptionsTo(silent.port()), {}, held.lookUp());
    link.Start();
    ASSERT_TRUE(Eventually([&] { return !held.asked().empty(); }));
    EXPECT_EQ(held.asked(), "127.0.0.1");
    EXPECT_FALSE(silent.Accept()) << "no connection before the name is found";
    EXPECT_EQ(link.report().status, LinkStatus::Connecting);
    held.Release();
    EXPECT_TRUE(Eventually([&] { return silent.Accept(); }));
    EXPECT_TRUE(StopsPromptly(link));
}

TEST(LinkStopTest, ANameNotFoundIsNamedWithTheSystemsWords) {
    HeldLookup held({false, "no such name"});
    held.Release();
    MqttLink link(OptionsTo(1), {}, held.lookUp());
    link.Start();
    EXPECT_TRUE(Eventually([&] { return link.report().status == LinkStatus::UnknownHost; }))
        << static_cast<int>(link.report().status) << " " << link.report().detail;
    EXPECT_EQ(link.report().detail, "no such name");
    EXPECT_TRUE(StopsPromptly(link));
}

TEST(LinkStopTest, StopsWhileItsBrokersNameIsLookedUpAndTheLookupLeftBehindEndsCleanly) {
    Listener silent(false);
    ASSERT_NE(silent.port(), 0);
    HeldLookup held;  // a resolver that does not answer, until the test lets it
    {
        MqttLink link(OptionsTo(silent.port()), {}, held.lookUp());
        link.Start();
        ASSERT_TRUE(Eventually([&] { return !held.asked().empty(); }));
        auto stopped = std::async(std::launch::async, [&] { link.Stop(); });
        const bool beforeTheLookupEnded = stopped.wait_for(60s) == std::future_status::ready;
        if (!beforeTheLookupEnded) held.Release();  // a link that waits for its lookup fails the test, not hangs it
        stopped.wait();
        EXPECT_TRUE(beforeTheLookupEnded) << "Stop waited for the name's lookup";
        EXPECT_EQ(link.report().status, LinkStatus::Off);
    }
    // The link is gone; the lookup it left behind ends now and must touch nothing of it.
    held.Release();
    EXPECT_TRUE(Eventually([&] { return held.LetGo(); })) << "the lookup's worker keeps what it owned";
}

}  // namespace
}  // namespace telvane
