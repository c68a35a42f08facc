#include "screen/net/SocketComponent.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

namespace telvane {

// A listener that hands each accepted descriptor to its owner instead of queueing a
// socket, so the owner can stop listening before it adopts the connection.
class RequestServer : public QTcpServer {
public:
    using QTcpServer::QTcpServer;
    std::function<void(qintptr)> onIncoming;

protected:
    void incomingConnection(qintptr descriptor) override { onIncoming(descriptor); }
};

namespace {

// Two maximal frames: enough for every arrival, small enough that a flooding peer is
// held back by TCP's flow control.
constexpr qint64 kReadBufferSize = 64 * 1024;

bool IsPort(std::int32_t port) { return port >= 0 && port <= 65535; }

QString OutOfRange(std::int32_t port) { return QStringLiteral("Port %1 is out of range").arg(port); }

SocketFailure FailureOf(QAbstractSocket::SocketError error) {
    switch (error) {
        case QAbstractSocket::SocketAccessError:
            return SocketFailure::PermissionDenied;
        case QAbstractSocket::AddressInUseError:
            return SocketFailure::AddressInUse;
        case QAbstractSocket::ConnectionRefusedError:
            return SocketFailure::Refused;
        case QAbstractSocket::RemoteHostClosedError:
            return SocketFailure::ClosedByPeer;
        case QAbstractSocket::SocketTimeoutError:
            return SocketFailure::TimedOut;
        default:
            return SocketFailure::Other;
    }
}

void DropDescriptor(qintptr descriptor) {
    QTcpSocket socket;
    if (socket.setSocketDescriptor(descriptor)) socket.abort();
}

}  // namespace

SocketComponent::SocketComponent(QObject* parent)
    : QObject(parent), server_(new RequestServer(this)) {
    server_->onIncoming = [this](qintptr descriptor) { OnIncoming(descriptor); };
}

SocketComponent::~SocketComponent() = default;

std::int16_t SocketComponent::State() const {
    if (server_->isListening()) return kListening;
    if (!socket_) return idleState_;
    switch (socket_->state()) {
        case QAbstractSocket::HostLookupState:
        case QAbstractSocket::ConnectingState:
            return kConnecting;
        case QAbstractSocket::ConnectedState:
            return kConnected;
        case QAbstractSocket::BoundState:
            return kOpen;
        case QAbstractSocket::ListeningState:
            return kListening;
        case QAbstractSocket::ClosingState:
            return kPeerClosed;
        case QAbstractSocket::UnconnectedState:
            break;
    }
    return socket_->error() == QAbstractSocket::RemoteHostClosedError ? kPeerClosed : kError;
}

void SocketComponent::Close() {
    server_->close();
    DropSocket();
    idleState_ = kClosed;
    ForgetFailure();
}

void SocketComponent::setLocalPort(std::int32_t port) { localPort_ = port; }

void SocketComponent::setListenAddress(const QHostAddress& address) { listenAddress_ = address; }

void SocketComponent::Listen() {
    Close();
    if (!IsPort(localPort_)) return Fail(SocketFailure::Other, OutOfRange(localPort_));
    if (!server_->listen(listenAddress_, static_cast<quint16>(localPort_))) {
        return Fail(FailureOf(server_->serverError()), server_->errorString());
    }
}

std::int32_t SocketComponent::LocalPort() const {
    return server_->isListening() ? server_->serverPort() : localPort_;
}

void SocketComponent::OnIncoming(qintptr descriptor) {
    request_ = descriptor;
    emit ConnectionRequest(static_cast<qint32>(descriptor));
    if (request_) DropDescriptor(*request_);  // nobody took it
    request_.reset();
}

void SocketComponent::Accept(std::int32_t requestId) {
    Close();
    if (!request_ || static_cast<qint32>(*request_) != requestId) {
        return Fail(SocketFailure::Other, QStringLiteral("No connection request %1 to accept").arg(requestId));
    }
    const qintptr descriptor = *request_;
    request_.reset();
    QTcpSocket* socket = NewSocket(Incoming::Discard);
    if (!socket->setSocketDescriptor(descriptor)) return Fail(FailureOf(socket->error()), socket->errorString());
}

void SocketComponent::setRemoteHost(const QString& host) { remoteHost_ = host; }

void SocketComponent::setRemotePort(std::int32_t port) { remotePort_ = port; }

void SocketComponent::Connect() {
    Close();
    if (!IsPort(remotePort_)) return Fail(SocketFailure::Other, OutOfRange(remotePort_));
    NewSocket(Incoming::Deliver)->connectToHost(remoteHost_, static_cast<quint16>(remotePort_));
}

bool SocketComponent::SendData(std::string_view bytes) {
    if (bytes.empty() || !socket_ || socket_->state() != QAbstractSocket::ConnectedState) return false;
    const qint64 size = static_cast<qint64>(bytes.size());
    if (socket_->write(bytes.data(), size) != size) return false;
    unsent_ += size;
    // Out at once rather than after the window's repaint: a live reading loses value by
    // the millisecond.
    socket_->flush();
    return true;
}

std::string SocketComponent::GetData() {
    if (!socket_) return {};
    const QByteArray bytes = socket_->readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QTcpSocket* SocketComponent::NewSocket(Incoming incoming) {
    socket_ = new QTcpSocket(this);
    socket_->setReadBufferSize(kReadBufferSize);
    QTcpSocket* socket = socket_;
    if (incoming == Incoming::Deliver) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { emit DataArrival(socket->bytesAvailable()); });
    } else {
        connect(socket, &QTcpSocket::readyRead, this, [socket] { socket->readAll(); });
    }
    // Queued: SendData flushes at once, and the socket announces that flush from inside
    // the call; a SendComplete handler that sends again must run after it, not within.
    connect(socket, &QTcpSocket::bytesWritten, this, &SocketComponent::OnBytesWritten,
            Qt::QueuedConnection);
    connect(socket, &QTcpSocket::connected, this, &SocketComponent::ForgetFailure);
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
        lastFailure_ = FailureOf(error);
        lastError_ = socket->errorString();
    });
    return socket;
}

void SocketComponent::DropSocket() {
    unsent_ = 0;
    if (!socket_) return;
    socket_->disconnect(this);
    socket_->abort();
    socket_->deleteLater();  // Close may run inside one of the socket's own signals
    socket_ = nullptr;
}

void SocketComponent::Fail(SocketFailure failure, const QString& reason) {
    idleState_ = kError;
    lastFailure_ = failure;
    lastError_ = reason;
}

void SocketComponent::ForgetFailure() {
    lastFailure_ = SocketFailure::None;
    lastError_.clear();
}

void SocketComponent::OnBytesWritten(qint64 bytes) {
    if (unsent_ == 0) return;
    unsent_ -= bytes;
    if (unsent_ > 0) return;
    unsent_ = 0;
    emit SendComplete();
}

}  // namespace telvane
