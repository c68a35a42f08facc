// The dashboard server's peers in tests, over 127.0.0.1: a plain HTTP connection and a
// page's WebSocket, built on Beast's own client side. Every wait is bounded; Boost
// stays in WebPeers.cpp.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace telvane::testing {

// What a failing test waits for at most.
inline constexpr std::chrono::milliseconds kPeerWait{5000};

struct HttpAnswer {
    int status = 0;
    std::map<std::string, std::string> headers;  // by lower-case name
    std::string body;
};

// A plain connection: raw request text in, one response or the server's close out.
class HttpPeer {
public:
    explicit HttpPeer(std::uint16_t port);
    ~HttpPeer();

    void Send(const std::string& raw);
    std::optional<HttpAnswer> Response();
    // True when the server closes the connection (after whatever it still sends).
    bool ClosedByServer();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// "GET target HTTP/1.1" with a Host and the extra header lines given, each ending in CRLF.
std::string GetRequest(const std::string& target, const std::string& extraLines = {});

// A page: the WebSocket the dashboard's script opens.
class PageClient {
public:
    // receiveBuffer > 0 makes the page's side hold little, for a page that never reads.
    explicit PageClient(std::uint16_t port, int receiveBuffer = 0);
    ~PageClient();

    // The opening handshake, with an Origin header when one is given.
    bool Open(const std::string& origin = {});
    // The next message; nothing when the socket ends or nothing comes within `within`
    // (a message that comes later is the next call's).
    std::optional<std::string> Next(std::chrono::milliseconds within = kPeerWait);
    // Reads until `wanted` comes; false when the socket ends or falls silent first.
    bool ReadUntil(const std::string& wanted, std::vector<std::string>* seen = nullptr);
    // Sends a text message.
    void Say(const std::string& text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A page opened on a dashboard that may still be starting: tries again until `within`
// has passed; null when none could be opened by then.
std::unique_ptr<PageClient> OpenPageWhenListening(std::uint16_t port, std::chrono::milliseconds within);

}  // namespace telvane::testing
