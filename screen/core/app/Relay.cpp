// The relay's socket events and the two address dialogs that choose server or client mode.
#include "screen/core/app/TelvaneApp.h"

#include "screen/net/IntroIpDialog.h"
#include "screen/net/IntroPortDialog.h"

namespace telvane {

void TelvaneApp::WireSockets() {
    connect(&tcpServer_, &SocketComponent::ConnectionRequest, this,
            [this](qint32 requestId) { TCPServer_ConnectionRequest(requestId); });
    connect(&tcpServer_, &SocketComponent::SendComplete, this, &TelvaneApp::TCPServer_SendComplete);
    connect(&tcpClient_, &SocketComponent::DataArrival, this, &TelvaneApp::TCPClient_DataArrival);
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
    introPort_ = new IntroPortDialog(texts_, settings_.ConnectionPort, &mainWindow_);
    introPort_->setAttribute(Qt::WA_DeleteOnClose);
    connect(introPort_, &IntroDialog::portAccepted, this, [this](const QString& port) {
        settings_.ConnectionPort = port.toStdString();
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
    introIp_ = new IntroIpDialog(texts_, settings_.ServerAddress, settings_.ConnectionPort, reporter(),
                                 &mainWindow_);
    introIp_->setAttribute(Qt::WA_DeleteOnClose);
    connect(introIp_, &IntroIpDialog::addressEntered, this,
            [this](const QString& address) { settings_.ServerAddress = address.toStdString(); });
    connect(introIp_, &IntroDialog::portAccepted, this, [this](const QString& port) {
        settings_.ConnectionPort = port.toStdString();
        settings_.ConnectionMode = ConnectionMode::Client;
        Canvia_Conexio(ConnectionMode::Client);
    });
    introIp_->show();
}

}  // namespace telvane
