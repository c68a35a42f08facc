// The dashboard's server over 127.0.0.1, with Beast's own client for the pages: what it
// serves and refuses, its bounds, and the pushing of messages to many pages, slow and
// stalled ones among them. Waits are bounded; no duration is asserted.
#include "screen/web/DashboardServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/WebPeers.h"

namespace telvane::testing {
namespace {

using namespace std::chrono_literals;

DashboardLimits TestLimits() {
    DashboardLimits limits;
    limits.maxConnections = 20;
    limits.requestDeadline = 2s;
    limits.sendDeadline = 300ms;
    limits.idleLimit = 3s;
    limits.sendBufferBytes = 16 * 1024;
    return limits;
}

// Polls `condition` until it holds or the wait ends.
bool Eventually(const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + kPeerWait;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class DashboardServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(server_.Start("127.0.0.1", 0), std::nullopt);
        port_ = server_.port();
        ASSERT_NE(port_, 0);
    }

    DashboardServer server_{{{"/", "text/html; charset=utf-8", "<p>dashboard</p>"},
                             {"/dashboard.js", "text/javascript; charset=utf-8", "'use strict';"}},
                            TestLimits()};
    std::uint16_t port_ = 0;
};

TEST_F(DashboardServerTest, ServesOnlyItsOwnPathsToGetRequests) {
    struct Case {
        const char* what;
        std::string request;
        int status;
        const char* body;
    };
    const Case cases[] = {
        {"the page", GetRequest("/"), 200, "<p>dashboard</p>"},
        {"its script", GetRequest("/dashboard.js"), 200, "'use strict';"},
        {"a query is no other path", GetRequest("/?reload=1"), 200, "<p>dashboard</p>"},
        {"anything else", GetRequest("/settings.ini"), 404, ""},
        {"no way up the tree", GetRequest("/../../etc/passwd"), 404, ""},
        {"no absolute file names", GetRequest("//etc/passwd"), 404, ""},
        {"nothing is written", "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n",
         405, ""},
        {"the socket lives at /ws only",
         GetRequest("/other", "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                       "Sec-WebSocket-Version: 13\r\n"),
         404, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpPeer peer(port_);
        peer.Send(c.request);
        const auto response = peer.Response();
        ASSERT_TRUE(response.has_value());
        EXPECT_EQ(response->status, c.status);
        EXPECT_EQ(response->body, c.body);
        if (c.status == 200) {
            EXPECT_EQ(response->headers.at("cache-control"), "no-store");
            EXPECT_EQ(response->headers.at("x-content-type-options"), "nosniff");
            EXPECT_NE(response->headers.at("content-security-policy").find("default-src 'self'"), std::string::npos);
        }
    }
}

TEST_F(DashboardServerTest, ADocumentIsServedOnceSetAndTheNewestEachTime) {
    const auto get = [&](const char* path) {
        HttpPeer peer(port_);
        peer.Send(GetRequest(path));
        return peer.Response();
    };
    auto response = get("/api/team");
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->status, 404) << "nothing before the first view";
    server_.SetDocument("/api/team", "application/json", "{\"cars\":[]}");
    server_.SetDocument("/api/team", "application/json", "{\"cars\":[1]}");
    response = get("/api/team");
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "{\"cars\":[1]}");
    EXPECT_EQ(response->headers.at("content-type"), "application/json");
    EXPECT_EQ(response->headers.at("cache-control"), "no-store");
    response = get("/");
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->body, "<p>dashboard</p>") << "the page's own files stay";
}

TEST_F(DashboardServerTest, ServesSeveralRequestsOnOneConnection) {
    HttpPeer peer(port_);
    for (const char* path : {"/", "/dashboard.js", "/"}) {
        peer.Send(GetRequest(path));
        const auto response = peer.Response();
        ASSERT_TRUE(response.has_value()) << path;
        EXPECT_EQ(response->status, 200) << path;
    }
}

TEST_F(DashboardServerTest, RefusesOversizedRequestsAndCloses) {
    const std::pair<const char*, std::string> cases[] = {
        {"a header over the bound", GetRequest("/", "X-Filler: " + std::string(20000, 'a') + "\r\n")},
        {"a body, which no request has",
         "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000\r\n\r\n" + std::string(1000, 'b')},
    };
    for (const auto& [what, request] : cases) {
        SCOPED_TRACE(what);
        HttpPeer peer(port_);
        peer.Send(request);
        const auto response = peer.Response();
        ASSERT_TRUE(response.has_value());
        EXPECT_TRUE(response->status == 431 || response->status == 413) << response->status;
        EXPECT_TRUE(peer.ClosedByServer());
    }
}

TEST_F(DashboardServerTest, ASocketFromAnotherSitesPageIsRefused) {
    PageClient foreign(port_);
    EXPECT_FALSE(foreign.Open("http://evil.example"));
    PageClient own(port_);
    EXPECT_TRUE(own.Open("http://127.0.0.1"));
}

TEST_F(DashboardServerTest, ConnectionsOverTheBoundAreClosedAtOnceAndRoomComesBack) {
    std::vector<std::unique_ptr<HttpPeer>> held;
    for (std::size_t i = 0; i < TestLimits().maxConnections; ++i) {
        held.push_back(std::make_unique<HttpPeer>(port_));
        held.back()->Send(GetRequest("/"));  // served: the connection is surely counted
        ASSERT_TRUE(held.back()->Response().has_value()) << i;
    }
    HttpPeer over(port_);
    EXPECT_TRUE(over.ClosedByServer());

    held.pop_back();
    held.pop_back();
    ASSERT_TRUE(Eventually([&] {
        HttpPeer again(port_);
        again.Send(GetRequest("/"));
        return again.Response().has_value();
    }));
}

TEST_F(DashboardServerTest, EveryPageGetsTheMessagesInOrderAndANewPageTheCurrentOneFirst) {
    PageClient first(port_), second(port_);
    ASSERT_TRUE(first.Open());
    ASSERT_TRUE(second.Open());
    ASSERT_TRUE(Eventually([&] { return server_.pageCount() == 2; }));
    for (int i = 1; i <= 200; ++i) server_.Publish("m" + std::to_string(i));

    for (PageClient* page : {&first, &second}) {
        std::vector<std::string> seen;
        ASSERT_TRUE(page->ReadUntil("m200", &seen));
        int before = 0;
        for (const std::string& message : seen) {
            const int number = std::stoi(message.substr(1));
            EXPECT_GT(number, before) << "an older message after a newer one";
            before = number;
        }
    }

    PageClient late(port_);
    ASSERT_TRUE(late.Open());
    EXPECT_EQ(late.Next(), "m200");
}

TEST_F(DashboardServerTest, WhatAPageSaysIsIgnoredAndAnOversizedMessageClosesIt) {
    PageClient talker(port_), shouter(port_);
    ASSERT_TRUE(talker.Open());
    ASSERT_TRUE(shouter.Open());
    ASSERT_TRUE(Eventually([&] { return server_.pageCount() == 2; }));
    talker.Say("{\"stop\":true}");
    shouter.Say(std::string(4096, 'x'));
    ASSERT_TRUE(Eventually([&] { return server_.pageCount() == 1; }));
    server_.Publish("still here");
    EXPECT_EQ(talker.Next(), "still here");
}

// A page that never reads fills its socket and is dropped; the page beside it keeps
// getting every newest message meanwhile.
TEST_F(DashboardServerTest, APageThatNeverReadsIsDroppedAndTheOthersKeepReceiving) {
    PageClient stalled(port_, 4096);
    PageClient reader(port_);
    ASSERT_TRUE(stalled.Open());
    ASSERT_TRUE(reader.Open());
    ASSERT_TRUE(Eventually([&] { return server_.pageCount() == 2; }));

    std::vector<std::string> seen;
    bool sawLast = false;
    std::thread readerThread([&] {
        sawLast = reader.ReadUntil("last", &seen);
    });
    const std::string filler(2000, 'f');
    int published = 0;
    const bool dropped = Eventually([&] {
        server_.Publish(filler + std::to_string(++published));
        return server_.pageCount() == 1;
    });
    server_.Publish("last");
    readerThread.join();
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(sawLast);
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(DashboardServerTest, SixteenPagesAtOnceAllGetTheNewestAndLeaveNoTrace) {
    constexpr int kPages = 16;
    std::vector<std::unique_ptr<PageClient>> pages;
    for (int i = 0; i < kPages; ++i) {
        pages.push_back(std::make_unique<PageClient>(port_));
        ASSERT_TRUE(pages.back()->Open()) << i;
    }
    ASSERT_TRUE(Eventually([&] { return server_.pageCount() == kPages; }));
    for (int i = 1; i <= 100; ++i) server_.Publish("reading " + std::to_string(i));
    for (int i = 0; i < kPages; ++i) EXPECT_TRUE(pages[static_cast<std::size_t>(i)]->ReadUntil("reading 100")) << i;
    pages.clear();
    EXPECT_TRUE(Eventually([&] { return server_.pageCount() == 0; }));
}

TEST(DashboardServerListen, APortInUseOrAWrongAddressIsReportedAndNothingRuns) {
    DashboardServer first({}, TestLimits());
    ASSERT_EQ(first.Start("127.0.0.1", 0), std::nullopt);

    DashboardServer second({}, TestLimits());
    const auto inUse = second.Start("127.0.0.1", first.port());
    ASSERT_TRUE(inUse.has_value());
    EXPECT_EQ(inUse->kind, SocketFailure::AddressInUse);
    EXPECT_FALSE(inUse->reason.empty());
    EXPECT_FALSE(second.running());

    const auto wrong = second.Start("192.168.1", 0);
    ASSERT_TRUE(wrong.has_value());
    EXPECT_EQ(wrong->kind, SocketFailure::Other);
    EXPECT_FALSE(second.running());
    EXPECT_EQ(second.port(), 0);

    first.Stop();
    EXPECT_FALSE(first.running());
    EXPECT_TRUE(first.TakeFailures().empty());
}

}  // namespace
}  // namespace telvane::testing
