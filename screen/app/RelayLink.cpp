#include "screen/app/RelayLink.h"

#include "screen/core/AddressRules.h"
#include "screen/ui/ConnectionNotices.h"
#include "screen/ui/IntroIpDialog.h"
#include "screen/ui/IntroPortDialog.h"

namespace telvane {
namespace {

// A dialog already open comes forward instead of a second one.
bool BroughtForward(QDialog* open) {
    if (!open) return false;
    open->raise();
    open->activateWindow();
    return true;
}

// The dialog's port as the settings keep it, to `accepted`; then the dialog shows.
void ShowAsking(IntroDialog& dialog, std::function<void(TcpPort)> accepted) {
    dialog.setAttribute(Qt::WA_DeleteOnClose);
    const auto handOver = [accepted = std::move(accepted)](const QString& port) {
        accepted(PortFromText(port.toStdString()));
    };
    QObject::connect(&dialog, &IntroDialog::portAccepted, &dialog, handOver);
    dialog.show();
}

}  // namespace

RelayLink::RelayLink(const Settings& settings, ConnectionFlags& flags, const TickClock& clock,
                     QHostAddress listenAddress)
    : settings_(settings), flags_(flags), listenAddress_(std::move(listenAddress)), feed_(clock) {}

// Carrying one flag over while the other socket is connected would leave ServerConnected
// set through a spell in client mode, and back in server mode the upkeep would then
// never listen again.
void RelayLink::FollowSockets() {
    flags_.ServerConnected = server_.State() == SocketComponent::kConnected;
    flags_.ClientConnected = client_.State() == SocketComponent::kConnected;
}

std::string_view RelayLink::StatusText(const LanguageTexts& texts) const {
    if (settings_.ConnectionMode == ConnectionMode::Server) {
        const std::int16_t state = server_.State();
        return state == SocketComponent::kListening   ? texts.TextListening
               : state == SocketComponent::kConnected ? texts.TextConnected
                                                      : texts.TextNone;
    }
    if (settings_.ConnectionMode == ConnectionMode::Client) {
        const std::int16_t state = client_.State();
        return state == SocketComponent::kConnecting  ? texts.TextConnecting
               : state == SocketComponent::kConnected ? texts.TextConnected
                                                      : texts.TextNone;
    }
    return {};
}

void RelayLink::Upkeep() {
    if (settings_.ConnectionMode == ConnectionMode::Client) WatchServerFeed();
    ServerUpkeep();
    ClientUpkeep();
}

void RelayLink::Close() {
    if (server_.State() != SocketComponent::kClosed) server_.Close();
    if (client_.State() != SocketComponent::kClosed) client_.Close();
}

void RelayLink::ExpectFeed() { feed_.Restart(); }

// A connection that stays silent is given up here, so that the upkeep makes a new one
// in the same tick.
void RelayLink::WatchServerFeed() {
    if (!feed_.Observe(flags_.ClientConnected, client_.lastFailure(), client_.lastError().toStdString())) return;
    client_.Close();
    flags_.ClientConnected = false;
}

// Listens again whenever the server socket is neither listening nor connected; a port
// the system refuses is tried again on every tick, quietly, while the window says why.
void RelayLink::ServerUpkeep() {
    if (server_.State() == SocketComponent::kListening || settings_.ConnectionMode != ConnectionMode::Server ||
        flags_.ServerConnected) {
        return;
    }
    Close();
    if (!listenAddress_.isNull()) server_.setListenAddress(listenAddress_);
    // A stored number that is no port goes as it is: the socket refuses it, naming it.
    server_.setLocalPort(settings_.ConnectionPort.stored());
    server_.Listen();
    flags_.ReadyToSend = true;
}

void RelayLink::ClientUpkeep() {
    if (client_.State() == SocketComponent::kConnecting || settings_.ConnectionMode != ConnectionMode::Client ||
        flags_.ClientConnected) {
        return;
    }
    Close();
    assembler_.Clear();  // a new connection starts a new stream
    client_.setRemoteHost(QString::fromStdString(ConnectHost(settings_.ServerAddress)));
    client_.setRemotePort(settings_.ConnectionPort.stored());
    client_.Connect();
}

// Nobody listens while a client is served, so a second client is refused by the system.
void RelayLink::Accept(std::int32_t requestId) {
    if (server_.State() != SocketComponent::kClosed) server_.Close();
    server_.Accept(requestId);
}

void RelayLink::Send(std::string_view frame) { server_.SendData(frame); }

// TCP is a stream: frames are cut out of everything that has arrived.
FrameAssembler::Taken RelayLink::TakeArrived() {
    assembler_.Append(client_.GetData());
    FrameAssembler::Taken taken = assembler_.TakeNewestBody();
    if (taken.body) {
        // A frame can come before the tick that would mark the new connection.
        if (client_.State() == SocketComponent::kConnected) flags_.ClientConnected = true;
        feed_.FrameArrived();
    }
    return taken;
}

bool RelayLink::feedLost() const {
    return settings_.ConnectionMode == ConnectionMode::Client && feed_.loss() != FeedLoss::None;
}

std::string RelayLink::Notice(const LanguageTexts& texts) const {
    if (settings_.ConnectionMode == ConnectionMode::Server) return ListenFailureNotice(texts);
    return feedLost() ? FeedLossNotice(texts) : std::string();
}

std::string RelayLink::ListenFailureNotice(const LanguageTexts& texts) const {
    const std::int16_t state = server_.State();
    if (state == SocketComponent::kListening || state == SocketComponent::kConnected) return {};
    const std::int32_t port = server_.LocalPort();
    return NoticeText(texts, ListenFailureKey(server_.lastFailure(), port), std::to_string(port),
                      server_.lastError().toStdString());
}

std::string RelayLink::FeedLossNotice(const LanguageTexts& texts) const {
    const FeedLoss loss = feed_.loss();
    const std::string server = client_.RemoteHost().toStdString() + ":" + std::to_string(client_.RemotePort());
    const std::string detail =
        loss == FeedLoss::Silent ? std::to_string(ServerFeed::kSilenceMs / 1000) : feed_.systemReason();
    return NoticeText(texts, FeedLossKey(loss), server, detail);
}

void RelayLink::ShowServerDialog(const LanguageTexts& texts, QWidget* mainWindow,
                                 std::function<void(TcpPort)> accepted) {
    if (BroughtForward(introPort_)) return;
    introPort_ = new IntroPortDialog(texts, settings_.ConnectionPort.text(), mainWindow);
    ShowAsking(*introPort_, std::move(accepted));
}

void RelayLink::ShowClientDialog(const LanguageTexts& texts, ErrorReporter& reporter, QWidget* mainWindow,
                                 std::function<void(std::string address)> addressEntered,
                                 std::function<void(TcpPort)> accepted) {
    if (BroughtForward(introIp_)) return;
    introIp_ =
        new IntroIpDialog(texts, settings_.ServerAddress, settings_.ConnectionPort.text(), reporter, mainWindow);
    QObject::connect(introIp_, &IntroIpDialog::addressEntered, introIp_,
                     [addressEntered = std::move(addressEntered)](const QString& address) {
                         addressEntered(address.toStdString());
                     });
    ShowAsking(*introIp_, std::move(accepted));
}

}  // namespace telvane
