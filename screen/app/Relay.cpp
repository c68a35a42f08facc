// The relay: the upkeep that keeps its socket listening or connecting on every tick and
// the status line that follows it, the socket events, and the two address dialogs that
// choose server or client mode.
#include "screen/app/TelvaneApp.h"

#include "screen/core/AddressRules.h"
#include "screen/ui/IntroIpDialog.h"
#include "screen/ui/IntroPortDialog.h"

namespace telvane {

void TelvaneApp::WireSockets() {
    connect(&tcpServer_, &SocketComponent::ConnectionRequest, this,
            [this](qint32 requestId) { TCPServer_ConnectionRequest(requestId); });
    connect(&tcpServer_, &SocketComponent::SendComplete, this, &TelvaneApp::TCPServer_SendComplete);
    connect(&tcpClient_, &SocketComponent::DataArrival, this, &TelvaneApp::TCPClient_DataArrival);
}

void TelvaneApp::UpdateConnectionLabel() {
    std::string_view text;
    const std::int16_t server = tcpServer_.State();
    const std::int16_t client = tcpClient_.State();
    if (settings_.ConnectionMode == ConnectionMode::Server) {
        text = server == SocketComponent::kListening   ? texts_.TextListening
               : server == SocketComponent::kConnected ? texts_.TextConnected
                                                       : texts_.TextNone;
    } else if (settings_.ConnectionMode == ConnectionMode::Client) {
        text = client == SocketComponent::kConnecting  ? texts_.TextConnecting
               : client == SocketComponent::kConnected ? texts_.TextConnected
                                                       : texts_.TextNone;
    }
    surface_.setText(Ctl::Label15, text);
}

// Closes whichever socket is open: before a new listen or connection, and when the
// relay is switched off.
void TelvaneApp::CloseSockets() {
    if (tcpServer_.State() != SocketComponent::kClosed) tcpServer_.Close();
    if (tcpClient_.State() != SocketComponent::kClosed) tcpClient_.Close();
}

// Listens again whenever the server socket is neither listening nor connected; a port
// the system refuses is tried again on every tick, quietly, while the window says why.
void TelvaneApp::ServerUpkeep() {
    if (tcpServer_.State() == SocketComponent::kListening || settings_.ConnectionMode != ConnectionMode::Server ||
        flags_.ServerConnected) {
        return;
    }
    CloseSockets();
    if (!options_.listenAddress.isNull()) tcpServer_.setListenAddress(options_.listenAddress);
    tcpServer_.setLocalPort(settings_.ConnectionPort.stored());
    tcpServer_.Listen();
    flags_.ReadyToSend = true;
}

void TelvaneApp::ClientUpkeep() {
    if (tcpClient_.State() == SocketComponent::kConnecting || settings_.ConnectionMode != ConnectionMode::Client ||
        flags_.ClientConnected) {
        return;
    }
    CloseSockets();
    assembler_.Clear();  // a new connection starts a new stream
    tcpClient_.setRemoteHost(QString::fromStdString(ConnectHost(settings_.ServerAddress)));
    tcpClient_.setRemotePort(settings_.ConnectionPort.stored());
    tcpClient_.Connect();
}

// The listening socket itself takes the connection, so nobody listens while a client
// is served and a second client is refused by the system.
void TelvaneApp::TCPServer_ConnectionRequest(std::int32_t requestId) {
    if (tcpServer_.State() != SocketComponent::kClosed) tcpServer_.Close();
    tcpServer_.Accept(requestId);
}

void TelvaneApp::TCPServer_SendComplete() { flags_.ReadyToSend = true; }

// TCP is a stream: frames are cut out of everything that has arrived, and only the
// newest complete one is shown. The timer is left running: no tick can interrupt this
// handler on the one thread anyway, and restarting it on every arrival would let a
// server that sends faster than this copy ticks hold the tick, and with it the
// connection flags, off for good.
void TelvaneApp::TCPClient_DataArrival() {
    Guarded(reporter(), "TCPClient_DataArrival", [this] {
        assembler_.Append(tcpClient_.GetData());
        FrameAssembler::Taken taken = assembler_.TakeNewestBody();
        if (taken.body) {
            // A frame can come before the tick that would mark the new connection; it
            // proves the connection, so it is parsed rather than shown as an empty reading.
            if (tcpClient_.State() == SocketComponent::kConnected) flags_.ClientConnected = true;
            feed_.FrameArrived();
            cycle_->receivedBody() = std::move(*taken.body);
            Lectures();
            ShowConnectionNotice();  // a feed that was lost is back: the notice goes at once
        }
        if (taken.lengthFieldRejected) throw std::runtime_error("frame length field rejected");
    });
}

void TelvaneApp::ShowServerDialog() {
    if (introPort_) {
        introPort_->raise();
        introPort_->activateWindow();
        return;
    }
    introPort_ = new IntroPortDialog(texts_, settings_.ConnectionPort.text(), &mainWindow_);
    introPort_->setAttribute(Qt::WA_DeleteOnClose);
    connect(introPort_, &IntroDialog::portAccepted, this, [this](const QString& port) {
        settings_.ConnectionPort = PortFromText(port.toStdString());
        settings_.ConnectionMode = ConnectionMode::Server;
        Canvia_Conexio(ConnectionMode::Server);
    });
    introPort_->show();
}

void TelvaneApp::ShowClientDialog() {
    if (introIp_) {
        introIp_->raise();
        introIp_->activateWindow();
        return;
    }
    introIp_ = new IntroIpDialog(texts_, settings_.ServerAddress, settings_.ConnectionPort.text(), reporter(),
                                 &mainWindow_);
    introIp_->setAttribute(Qt::WA_DeleteOnClose);
    connect(introIp_, &IntroIpDialog::addressEntered, this,
            [this](const QString& address) { settings_.ServerAddress = address.toStdString(); });
    connect(introIp_, &IntroDialog::portAccepted, this, [this](const QString& port) {
        settings_.ConnectionPort = PortFromText(port.toStdString());
        settings_.ConnectionMode = ConnectionMode::Client;
        Canvia_Conexio(ConnectionMode::Client);
    });
    introIp_->show();
}

}  // namespace telvane
