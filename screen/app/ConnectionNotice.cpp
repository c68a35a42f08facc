// What the window tells about a relay connection that does not work: a client whose
// server's frames stopped coming does not show the last car as current, and a server
// that cannot listen says why. Neither is a failure of a procedure: nothing goes to
// the error reporter, and the upkeep keeps trying quietly on every tick. The dashboard's
// own notice goes below.
#include "screen/app/TelvaneApp.h"

namespace telvane {

// The client without a live feed takes the look of a panel whose simulator is not
// running: the status line says so, and the notice over the vehicle and track lines
// gives the reason; the first frame that comes puts the server's status back.
void TelvaneApp::ShowConnectionNotice() {
    if (relay_.feedLost()) surface_.setText(Ctl::Label1, texts_.TextConnectionLost);
    std::string notice = relay_.Notice(texts_);
    if (const std::string dashboard = DashboardNotice(); !dashboard.empty()) {
        notice += notice.empty() ? dashboard : "\n" + dashboard;
    }
    surface_.setText(Ctl::ConnectionNotice, notice);
    surface_.setVisible(Ctl::ConnectionNotice, !notice.empty());
}

}  // namespace telvane
