// The About window and the strategy window from the menu, the strategy settings from the
// strategy window, and the administration window at start-up.
#include "screen/app/TelvaneApp.h"

#include "screen/app/SessionSettings.h"
#include "screen/app/StrategyTexts.h"
#include "screen/ui/AboutWindow.h"
#include "screen/ui/AdminWindow.h"
#include "screen/ui/StrategySettingsDialog.h"
#include "screen/ui/StrategyWindow.h"

namespace telvane {

void TelvaneApp::ShowAbout() {
    AboutWindow* about = AboutWindow::ShowSingle(mainWindow_, texts_);
    if (!dashboard_.url.empty()) about->setDashboardLine(texts_.MenuWebDashboard + ": " + dashboard_.url);
}

void TelvaneApp::ShowAdminWindow() {
    adminWindow_ = std::make_unique<AdminWindow>(adminMode_);
    adminWindow_->show();
}

// One window, made on the first click and brought forward on the next ones.
void TelvaneApp::ShowStrategyWindow() {
    if (!strategyWindow_) {
        strategyWindow_ = std::make_unique<StrategyWindow>();
        connect(strategyWindow_.get(), &StrategyWindow::settingsClicked, this, [this] { ShowStrategySettings(); });
    }
    strategyWindow_->setLines(StrategyNow());
    strategyWindow_->setStale(readoutsStale_);
    strategyWindow_->setSettingsCaption(texts_.ButtonStrategySettings);
    strategyWindow_->openBeside(mainWindow_);
}

// After every cycle, while the window is open.
void TelvaneApp::ShowStrategy() {
    if (!strategyWindow_ || !strategyWindow_->isVisible()) return;
    strategyWindow_->setLines(StrategyNow());
    strategyWindow_->setSettingsCaption(texts_.ButtonStrategySettings);
}

// One dialog, over the strategy window, brought forward on the next clicks.
void TelvaneApp::ShowStrategySettings() {
    StrategySettingsDialog* dialog = strategySettings();
    if (dialog == nullptr) {
        dialog = new StrategySettingsDialog(texts_, InputOf(settings_), strategyWindow_.get());
        connect(dialog, &StrategySettingsDialog::settingsAccepted, this,
                [this](const SessionSettingsInput& input) { ApplyStrategySettings(input); });
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

StrategySettingsDialog* TelvaneApp::strategySettings() const {
    if (!strategyWindow_) return nullptr;
    for (auto* open : strategyWindow_->findChildren<StrategySettingsDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (open->isVisible()) return open;
    }
    return nullptr;
}

// Stored, and at once in the strategy, the delta and the file's cap.
void TelvaneApp::ApplyStrategySettings(const SessionSettingsInput& input) {
    if (!ApplyInput(input, settings_)) return;
    WriteSettings(kSessionSettings);
    session_.Retune(SessionMemoryOptionsFrom(settings_, {}));
    ShowStrategy();
}

StrategyLines TelvaneApp::StrategyNow() const {
    return StrategyTexts(session_.figures(), texts_, units_, IsImperial(settings_.UnitSystem), options_.decimalSeparator);
}

}  // namespace telvane
