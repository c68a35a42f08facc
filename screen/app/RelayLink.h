// The relay between two panels, as the application owns it: the server's socket, which
// listens and then carries its one client; the client's socket and the frames cut out
// of what reaches it; the watch on the server's feed; and the two address dialogs that
// choose the mode. The application's procedures drive it and report what fails; it
// follows the connection mode and port of the settings as they stand on each call.
#pragma once

#include <QHostAddress>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "screen/core/ConnectionFlags.h"
#include "screen/core/ErrorReporter.h"
#include "screen/core/LanguageTexts.h"
#include "screen/core/Settings.h"
#include "screen/core/TcpPort.h"
#include "screen/core/TickClock.h"
#include "screen/net/FrameAssembler.h"
#include "screen/net/ServerFeed.h"
#include "screen/net/SocketComponent.h"

class QWidget;

namespace telvane {

class IntroIpDialog;
class IntroPortDialog;

class RelayLink {
public:
    // The settings and flags are the application's and must outlive the relay; the
    // flags follow the sockets. A set `listenAddress` is the only one the server uses.
    RelayLink(const Settings& settings, ConnectionFlags& flags, const TickClock& clock, QHostAddress listenAddress);

    SocketComponent& server() { return server_; }
    SocketComponent& client() { return client_; }

    // Each connection flag follows its own socket.
    void FollowSockets();
    // The connection's state in the mode's words, for the status line; empty in no mode.
    std::string_view StatusText(const LanguageTexts& texts) const;
    // The tick's upkeep: a client gives up a connection that stays silent, and the socket
    // the mode wants listens or connects again when it does neither. Throws for a server
    // address the client cannot connect to.
    void Upkeep();
    // Closes whichever socket is open: before a new listen or connection, and when the
    // relay is switched off.
    void Close();
    // Client mode chosen: the server's first frame is due from now.
    void ExpectFeed();

    // The listening socket itself takes the connection.
    void Accept(std::int32_t requestId);
    // A server's frame to its client; nothing goes while none is connected.
    void Send(std::string_view frame);
    // What reached the client, cut into frames: the newest complete body, if any. A body
    // proves the connection and the feed.
    FrameAssembler::Taken TakeArrived();

    // Why the relay does not work, for the window: the server's failed listen, or the
    // client's lost feed; empty when it works or is off.
    std::string Notice(const LanguageTexts& texts) const;
    bool feedLost() const;
    // Why the server's frames stopped coming to the client; FeedLoss::None while they come.
    FeedLoss feedLoss() const { return feed_.loss(); }

    // Opens the port dialog of server mode, or brings the open one forward; OK hands over
    // the port.
    void ShowServerDialog(const LanguageTexts& texts, QWidget* mainWindow, std::function<void(TcpPort)> accepted);
    // The same for client mode's address and port; an accepted address is handed over
    // even when the port is then refused. `reporter` receives the address rule's report.
    void ShowClientDialog(const LanguageTexts& texts, ErrorReporter& reporter, QWidget* mainWindow,
                          std::function<void(std::string address)> addressEntered,
                          std::function<void(TcpPort)> accepted);

private:
    void WatchServerFeed();
    void ServerUpkeep();
    void ClientUpkeep();
    std::string ListenFailureNotice(const LanguageTexts& texts) const;
    std::string FeedLossNotice(const LanguageTexts& texts) const;

    const Settings& settings_;
    ConnectionFlags& flags_;
    const QHostAddress listenAddress_;
    SocketComponent server_;
    SocketComponent client_;
    FrameAssembler assembler_;
    ServerFeed feed_;
    // Children of the main window, each deleted when it closes.
    QPointer<IntroPortDialog> introPort_;
    QPointer<IntroIpDialog> introIp_;
};

}  // namespace telvane
