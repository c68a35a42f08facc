// The team view on the tick: its links follow the settings, the watcher takes what came,
// and the dashboard gets the team view (/api/team) twice a second.
#include "screen/app/TelvaneApp.h"

namespace telvane {
namespace {

constexpr std::uint32_t kTeamViewMs = 500;

}  // namespace

void TelvaneApp::FollowTeam() {
    Guarded(reporter(), "FollowTeam", [this] {
        team_.Follow(settings_, settings_.ConnectionMode != ConnectionMode::Client);
        if (!team_.watching()) return;  // a tick without the team view reads no clock
        const std::uint32_t now = clock_.TickCount();
        team_.Poll(now);
        if (now - teamViewTick_ >= kTeamViewMs) {
            dashboard_.server.SetDocument("/api/team", "application/json", team_.ViewJson(now));
            teamViewTick_ = now;
        }
    });
}

}  // namespace telvane
