// The team view on the tick: its links follow the settings, the watcher takes what came,
// and the dashboard gets the team view (/api/team) twice a second.
#include "screen/app/TelvaneApp.h"

namespace telvane {
namespace {

constexpr std::uint32_t kTeamViewMs = 500;

}  // namespace

std::string TelvaneApp::TeamNotice() const {
    const std::optional<LinkStatus> trouble = team_.Trouble();
    if (!trouble) return {};
    const std::string* message = nullptr;
    switch (*trouble) {
    case LinkStatus::Unreachable: message = &texts_.MsgTeamUnreachable; break;
    case LinkStatus::UnknownHost: message = &texts_.MsgTeamUnknownHost; break;
    case LinkStatus::BadCredentials: message = &texts_.MsgTeamBadCredentials; break;
    case LinkStatus::NotAllowed: message = &texts_.MsgTeamNotAllowed; break;
    case LinkStatus::BadCertificate: message = &texts_.MsgTeamBadCertificate; break;
    case LinkStatus::Lost: message = &texts_.MsgTeamLost; break;
    default: message = &texts_.MsgTeamFailed; break;
    }
    std::string text = *message;
    if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, team_.brokerHost());
    return texts_.TitleTeam + ": " + text;
}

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
