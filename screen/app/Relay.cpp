// The relay's procedures: the socket events, the status line that follows the relay on
// every tick, and the two address dialogs that choose server or client mode. The relay
// itself, with its sockets, is relay_ (RelayLink.h).
#include "screen/app/TelvaneApp.h"

namespace telvane {

void TelvaneApp::WireSockets() {
    connect(&relay_.server(), &SocketComponent::ConnectionRequest, this,
            [this](qint32 requestId) { TCPServer_ConnectionRequest(requestId); });
    connect(&relay_.server(), &SocketComponent::SendComplete, this, &TelvaneApp::TCPServer_SendComplete);
    connect(&relay_.client(), &SocketComponent::DataArrival, this, &TelvaneApp::TCPClient_DataArrival);
}

void TelvaneApp::UpdateConnectionLabel() { surface_.setText(Ctl::Label15, relay_.StatusText(texts_)); }

void TelvaneApp::TCPServer_ConnectionRequest(std::int32_t requestId) { relay_.Accept(requestId); }

void TelvaneApp::TCPServer_SendComplete() { flags_.ReadyToSend = true; }

// Only the newest complete frame is shown. The timer is left running: no tick can
// interrupt this handler on the one thread anyway, and restarting it on every arrival
// would let a server that sends faster than this copy ticks hold the tick, and with it
// the connection flags, off for good.
void TelvaneApp::TCPClient_DataArrival() {
    Guarded(reporter(), "TCPClient_DataArrival", [this] {
        FrameAssembler::Taken taken = relay_.TakeArrived();
        if (taken.body) {
            // It proves the connection, so it is parsed rather than shown as an empty reading.
            cycle_->receivedBody() = std::move(*taken.body);
            Lectures();
            ShowConnectionNotice();  // a feed that was lost is back: the notice goes at once
        }
        if (taken.lengthFieldRejected) throw std::runtime_error("frame length field rejected");
    });
}

void TelvaneApp::ShowServerDialog() {
    relay_.ShowServerDialog(texts_, &mainWindow_, [this](TcpPort port) {
        settings_.ConnectionPort = port;
        settings_.ConnectionMode = ConnectionMode::Server;
        Canvia_Conexio(ConnectionMode::Server);
    });
}

void TelvaneApp::ShowClientDialog() {
    relay_.ShowClientDialog(
        texts_, reporter(), &mainWindow_, [this](std::string address) { settings_.ServerAddress = std::move(address); },
        [this](TcpPort port) {
            settings_.ConnectionPort = port;
            settings_.ConnectionMode = ConnectionMode::Client;
            Canvia_Conexio(ConnectionMode::Client);
        });
}

}  // namespace telvane
