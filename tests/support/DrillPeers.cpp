/*
 * Gives tests the far end of slow or heavy loopback traffic, and a look at the kernel's view of
 * it. SilentClient connects with a small receive buffer and takes bytes only when ReadWaiting is
 * called, so a sender soon backs up. BurstPeer accepts a connection and pushes a large block
 * through it without queueing it whole. UnreadBytesAt and ListeningAddress read the system's
 * socket tables afresh on each call and return nothing when no row fits.
 */
#include "tests/support/DrillPeers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QtEndian>

#include <vector>

#include "tests/support/WaitFor.h"

namespace telvane::testing {
namespace {

constexpr int kSmallBuffer = 4096;
constexpr qint64 kSlice = 256 * 1024;

// One socket of the system's tables: its local address and state, and its receive queue.
struct SocketRow {
    QHostAddress address;
    std::uint16_t port = 0;
    QByteArray state;  // "01" established, "0A" listening
    std::int64_t unread = 0;
};

// Addresses in the tables are hexadecimal, each 32-bit word in the machine's byte order.
QHostAddress FromTable(const QByteArray& hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    Q_IPV6ADDR address{};
    for (int word = 0; word < bytes.size() / 4; ++word) {
        // Reversing each word restores network order: 0100007F becomes 7F 00 00 01, which is
        // 127.0.0.1.
        for (int i = 0; i < 4; ++i) address[word * 4 + i] = static_cast<quint8>(bytes[word * 4 + 3 - i]);
    }
    return bytes.size() == 4 ? QHostAddress(qFromBigEndian<quint32>(address.c)) : QHostAddress(address);
}

// The rows of /proc/net/tcp and tcp6: "sl local remote state tx_queue:rx_queue ...".
std::vector<SocketRow> SocketTable() {
    std::vector<SocketRow> rows;
    for (const char* file : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile table(QString::fromLatin1(file));
        if (!table.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 5) continue;
            const QList<QByteArray> local = fields[1].split(':');
            const QList<QByteArray> queues = fields[4].split(':');
            // The heading line has no colon in its second field, so it is dropped here.
            if (local.size() != 2 || queues.size() != 2) continue;
            // Ports and queue lengths are hexadecimal: 1F90 is port 8080.
            rows.push_back({FromTable(local[0]), static_cast<std::uint16_t>(local[1].toUInt(nullptr, 16)), fields[3],
                            queues[1].toLongLong(nullptr, 16)});
        }
    }
    return rows;
}

}  // namespace

// The receive buffer is set before connecting, because TCP settles its window scale during the
// handshake.
SilentClient::SilentClient(std::uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &kSmallBuffer, sizeof kSmallBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

SilentClient::~SilentClient() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t SilentClient::ReadWaiting() {
    std::size_t total = 0;
    char bytes[16384];
    for (;;) {
        const ssize_t n = ::recv(fd_, bytes, sizeof bytes, MSG_DONTWAIT);
        // Zero or less covers an empty queue, a closed connection and an error alike; the total so
        // far is returned.
        if (n <= 0) return total;
        total += static_cast<std::size_t>(n);
    }
}

BurstPeer::BurstPeer() {
    // Port 0 lets the system pick a free port.
    listener_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&listener_, &QTcpServer::newConnection, &listener_,
                     [this] { peer_ = listener_.nextPendingConnection(); });
}

bool BurstPeer::Send(const std::string& bytes, int deadlineMs) {
    std::size_t handed = 0;
    const bool done = WaitFor([&] {
        if (!connected()) return true;  // broken: said below
        // Tops up only while under 256 KiB is queued, so with slices of at most that size the
        // queue stays below 512 KiB.
        while (handed < bytes.size() && peer_->bytesToWrite() < kSlice) {
            const qint64 size = std::min<qint64>(kSlice, static_cast<qint64>(bytes.size() - handed));
            const qint64 queued = peer_->write(bytes.data() + handed, size);
            if (queued <= 0) return true;
            handed += static_cast<std::size_t>(queued);
        }
        return handed == bytes.size() && peer_->bytesToWrite() == 0;
    }, deadlineMs);
    // The wait also ends on a broken connection or a refused write, so success is checked again
    // here.
    return done && connected() && handed == bytes.size();
}

std::optional<std::int64_t> UnreadBytesAt(std::uint16_t port) {
    for (const SocketRow& row : SocketTable()) {
        // Both ends of a loopback connection have rows; the local port picks the end that is
        // meant.
        if (row.port == port && row.state == "01" && row.address == QHostAddress(QHostAddress::LocalHost)) {
            return row.unread;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ListeningAddress(std::uint16_t port) {
    for (const SocketRow& row : SocketTable()) {
        if (row.port == port && row.state == "0A") return row.address.toString().toStdString();
    }
    return std::nullopt;
}

}  // namespace telvane::testing
