// What the window tells about a relay connection that does not work, and what to check
// while no simulator has been seen since start-up: a client whose
// server's frames stopped coming does not show the last car as current, and a server
// that cannot listen says why. Neither is a failure of a procedure: nothing goes to
// the error reporter, and the upkeep keeps trying quietly on every tick. The dashboard's
// own notice goes below.
#include "screen/app/TelvaneApp.h"

#include "screen/ui/ConnectionNotices.h"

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
    if (const std::string store = StoreNotice(); !store.empty()) notice += notice.empty() ? store : "\n" + store;
#ifdef TELVANE_TEAM_VIEW
    if (const std::string team = TeamNotice(); !team.empty()) notice += notice.empty() ? team : "\n" + team;
#endif
    // A failure of the panel's own sockets says more: the hint waits until they work.
    if (notice.empty() && awaitingSimulator_ && settings_.ConnectionMode != ConnectionMode::Client) {
        notice = NoSimulatorNotice(texts_, kSimulatorMayRunUnderWine);
    }
    surface_.setText(Ctl::ConnectionNotice, notice);
    surface_.setVisible(Ctl::ConnectionNotice, !notice.empty());
}

// The hint of what to check comes once the ticks have found no simulator for a while, as
// a lost server is named only once its silence lasts, and goes with the first reading
// for the rest of the run: a simulator that stops later is told by the status line and
// the greyed readouts.
void TelvaneApp::NoteSimulatorSeen() {
    if (hostRunning_) simulatorSeen_ = true;
    bool awaiting = false;
    if (!simulatorSeen_) {  // the clock is read only until then: a cycle's reads are counted
        const std::uint32_t now = clock_.TickCount();
        if (!lookingSince_) lookingSince_ = now;
        awaiting = now - *lookingSince_ >= kNoSimulatorHintMs;  // unsigned: the tick count wraps
    }
    if (awaiting == awaitingSimulator_) return;
    awaitingSimulator_ = awaiting;
    ShowConnectionNotice();
}

}  // namespace telvane
