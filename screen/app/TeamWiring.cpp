// The team view on the tick: its links follow the settings, the watcher takes what came,
// and the dashboard gets the team view (/api/team) twice a second. Its settings window
// stores what it takes and reconnects at once.
#include "screen/app/TelvaneApp.h"

#include "screen/core/SecretStore.h"
#include "screen/ui/TeamDialog.h"

namespace telvane {
namespace {

constexpr std::uint32_t kTeamViewMs = 500;

}  // namespace

std::string TelvaneApp::TeamNotice() const {
    const std::optional<LinkStatus> trouble = team_.Trouble();
    if (!trouble) return {};
    return texts_.TitleTeam + ": " + LinkStatusText(texts_, *trouble, team_.brokerHost());
}

void TelvaneApp::FollowTeam() {
    Guarded(reporter(), "FollowTeam", [this] {
        team_.Follow(settings_, settings_.ConnectionMode != ConnectionMode::Client);
        if (!team_.watching()) return;  // a tick without the team view reads no clock
        const std::uint32_t now = clock_.TickCount();
        team_.Poll(now);
        if (now - teamViewTick_ >= kTeamViewMs) {
            dashboard_.server.SetDocument("/api/team", "application/json", team_.ViewJson(now, texts_));
            teamViewTick_ = now;
        }
    });
}

void TelvaneApp::ShowTeamDialog() {
    for (TeamDialog* open : mainWindow_.findChildren<TeamDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!open->isVisible()) continue;
        open->raise();
        open->activateWindow();
        return;
    }
    auto* dialog = new TeamDialog(
        texts_, TeamEntryOf(settings_),
        [this](const TeamEntry& entry, const std::string& password) { return ApplyTeamEntry(entry, password); }, &mainWindow_);
    dialog->show();
}

// The password first: when it cannot be stored, nothing changes and the window stays.
bool TelvaneApp::ApplyTeamEntry(const TeamEntry& entry, const std::string& password) {
    if (!password.empty()) {
        const std::optional<SecretStore> store = SecretStore::ForUser();
        if (!store || store->Store(kTeamPasswordSecret, password) != SecretFault::None) return false;
    }
    if (telvane::ApplyTeamEntry(entry, settings_) != TeamEntryFault::None) return false;
    WriteSettings(kTeamSettings);
    team_.Reconnect();
    FollowTeam();
    return true;
}

}  // namespace telvane
