// The event-driven TCP socket component of the relay, over Qt Network: one instance is
// one socket at a time, either listening or carrying one connection. Its events come
// on the thread's event loop. Bytes pass unchanged, NUL included.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/core/SocketFailure.h"

class QTcpSocket;

namespace telvane {

class RequestServer;

class SocketComponent : public QObject {
    Q_OBJECT

public:
    // Values of State(). The program relies on 0, 2, 6 and 7; anything else is neither
    // listening, connecting nor connected.
    static constexpr std::int16_t kClosed = 0;
    static constexpr std::int16_t kOpen = 1;        // bound, not connected
    static constexpr std::int16_t kListening = 2;
    static constexpr std::int16_t kConnecting = 6;  // looking up the host or connecting
    static constexpr std::int16_t kConnected = 7;
    static constexpr std::int16_t kPeerClosed = 8;  // the peer ended the connection
    static constexpr std::int16_t kError = 9;       // a listen, accept or connect failed, or the connection broke

    explicit SocketComponent(QObject* parent = nullptr);
    ~SocketComponent() override;

    std::int16_t State() const;

    // Releases the listener or the connection at once (unsent bytes are dropped) and
    // forgets the last failure; State() reads 0. A connection request being handled
    // stays acceptable.
    void Close();

    // Server side. Listen binds the listen address (all interfaces unless set) and the
    // local port (0: the system picks one; LocalPort() tells which). Each incoming
    // attempt raises ConnectionRequest; one not accepted by its handlers is dropped.
    void setLocalPort(std::int32_t port);
    void setListenAddress(const QHostAddress& address);
    void Listen();
    std::int32_t LocalPort() const;  // the bound port while listening, else the set one

    // Takes the request of the ConnectionRequest being handled on this instance, which
    // then stops listening and carries the connection. What the peer sends on it is
    // read and dropped: the relay's sending end never reads.
    void Accept(std::int32_t requestId);

    // Client side: connect to host and port; State() reads 6, then 7 once connected.
    void setRemoteHost(const QString& host);
    void setRemotePort(std::int32_t port);
    const QString& RemoteHost() const { return remoteHost_; }
    std::int32_t RemotePort() const { return remotePort_; }
    void Connect();

    // Queues every byte on the connection, in call order; SendComplete follows once the
    // whole text has been handed to the system. False, sending nothing, when there is
    // no connection or the text is empty.
    bool SendData(std::string_view bytes);

    // Every byte received and not yet read. Reads are bounded per arrival, so a flooding
    // peer is held back by TCP instead of growing this process.
    std::string GetData();

    // The last failure (listen, accept, connect or a broken connection): its kind, and
    // the system's reason in its own words. None and empty after a close and after a
    // successful listen, accept or connect.
    SocketFailure lastFailure() const { return lastFailure_; }
    QString lastError() const { return lastError_; }

signals:
    void ConnectionRequest(qint32 requestId);
    void SendComplete();
    void DataArrival(qint64 bytes);

private:
    enum class Incoming { Deliver, Discard };

    void OnIncoming(qintptr descriptor);
    QTcpSocket* NewSocket(Incoming incoming);
    void DropSocket();
    void Fail(SocketFailure failure, const QString& reason);
    void ForgetFailure();
    void OnBytesWritten(qint64 bytes);

    RequestServer* server_;
    QTcpSocket* socket_ = nullptr;
    std::optional<qintptr> request_;  // the connection request being handled
    std::int16_t idleState_ = kClosed;  // State() with neither listener nor socket
    QHostAddress listenAddress_{QHostAddress::Any};
    std::int32_t localPort_ = 0;
    QString remoteHost_;
    std::int32_t remotePort_ = 0;
    qint64 unsent_ = 0;
    SocketFailure lastFailure_ = SocketFailure::None;
    QString lastError_;
};

}  // namespace telvane
