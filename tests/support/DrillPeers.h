// Peers of the test's own on 127.0.0.1 that misbehave on purpose: a client that
// connects and never reads, and a server that sends a client whatever the test says,
// however much, no faster than the client's side takes it.
#pragma once

#include <QTcpServer>
#include <QTcpSocket>

#include <cstdint>
#include <optional>
#include <string>

namespace telvane::testing {

// A plain socket connected to 127.0.0.1:port with a small receive buffer, so what the
// server sends piles up on the server's side. It reads only when told to.
class SilentClient {
public:
    explicit SilentClient(std::uint16_t port);
    ~SilentClient();
    SilentClient(const SilentClient&) = delete;
    SilentClient& operator=(const SilentClient&) = delete;

    bool connected() const { return connected_; }
    // Reads whatever has arrived without waiting; returns how many bytes that was.
    std::size_t ReadWaiting();

private:
    int fd_ = -1;
    bool connected_ = false;
};

class BurstPeer {
public:
    BurstPeer();
    std::uint16_t port() const { return listener_.serverPort(); }
    bool connected() const { return peer_ != nullptr && peer_->state() == QAbstractSocket::ConnectedState; }
    // The client's port on its side of the connection.
    std::uint16_t clientPort() const { return peer_ ? peer_->peerPort() : 0; }

    // Hands every byte to the system, a slice at a time as the client's side takes them,
    // running the event loop meanwhile. False when the connection broke or the deadline passed.
    bool Send(const std::string& bytes, int deadlineMs = 60000);

private:
    QTcpServer listener_;
    QTcpSocket* peer_ = nullptr;  // owned by the listener
};

// Bytes that have reached this machine's TCP socket at local port `port` on 127.0.0.1
// and that its program has not read yet (its receive queue); nothing when no such socket.
std::optional<std::int64_t> UnreadBytesAt(std::uint16_t port);

// The address that a socket listening on `port` is bound to, as the system lists it
// ("127.0.0.1", "0.0.0.0", "::"); nothing when none listens there.
std::optional<std::string> ListeningAddress(std::uint16_t port);

}  // namespace telvane::testing
