// What the window tells about a relay connection that does not work: a client whose
// server's frames stopped coming does not show the last car as current, and a server
// that cannot listen says why. Neither is a failure of a procedure: nothing goes to
// the error reporter, and the upkeep keeps trying quietly on every tick.
#include "screen/app/TelvaneApp.h"

#include "screen/ui/ConnectionNotices.h"

namespace telvane {

// A connection that stays silent is given up here, so that the upkeep makes a new one
// in the same tick.
void TelvaneApp::WatchServerFeed() {
    if (!feed_.Observe(flags_.ClientConnected, tcpClient_.lastFailure(), tcpClient_.lastError().toStdString())) {
        return;
    }
    tcpClient_.Close();
    flags_.ClientConnected = false;
}

// The client without a live feed takes the look of a panel whose simulator is not
// running: the status line says so, and the notice over the vehicle and track lines
// gives the reason; the first frame that comes puts the server's status back.
void TelvaneApp::ShowConnectionNotice() {
    std::string notice;
    if (settings_.ConnectionMode == ConnectionMode::Server) {
        notice = ListenFailureNotice();
    } else if (settings_.ConnectionMode == ConnectionMode::Client && feed_.loss() != FeedLoss::None) {
        surface_.setText(Ctl::Label1, texts_.TextConnectionLost);
        notice = FeedLossNotice();
    }
    if (const std::string dashboard = DashboardNotice(); !dashboard.empty()) {
        notice += notice.empty() ? dashboard : "\n" + dashboard;
    }
    surface_.setText(Ctl::ConnectionNotice, notice);
    surface_.setVisible(Ctl::ConnectionNotice, !notice.empty());
}

std::string TelvaneApp::ListenFailureNotice() const {
    const std::int16_t state = tcpServer_.State();
    if (state == SocketComponent::kListening || state == SocketComponent::kConnected) return {};
    const std::int32_t port = tcpServer_.LocalPort();
    return NoticeText(texts_, ListenFailureKey(tcpServer_.lastFailure(), port), std::to_string(port),
                      tcpServer_.lastError().toStdString());
}

std::string TelvaneApp::FeedLossNotice() const {
    const FeedLoss loss = feed_.loss();
    const std::string server =
        tcpClient_.RemoteHost().toStdString() + ":" + std::to_string(tcpClient_.RemotePort());
    const std::string detail =
        loss == FeedLoss::Silent ? std::to_string(ServerFeed::kSilenceMs / 1000) : feed_.systemReason();
    return NoticeText(texts_, FeedLossKey(loss), server, detail);
}

}  // namespace telvane
