// The About window and the strategy window from the menu, and the administration window
// at start-up.
#include "screen/app/TelvaneApp.h"

#include "screen/app/StrategyTexts.h"
#include "screen/ui/AboutWindow.h"
#include "screen/ui/AdminWindow.h"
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
    if (!strategyWindow_) strategyWindow_ = std::make_unique<StrategyWindow>();
    strategyWindow_->setLines(StrategyNow());
    strategyWindow_->show();
    strategyWindow_->raise();
    strategyWindow_->activateWindow();
}

// After every cycle, while the window is open.
void TelvaneApp::ShowStrategy() {
    if (strategyWindow_ && strategyWindow_->isVisible()) strategyWindow_->setLines(StrategyNow());
}

StrategyLines TelvaneApp::StrategyNow() const {
    return StrategyTexts(session_.figures(), texts_, units_, IsImperial(settings_.UnitSystem), options_.decimalSeparator);
}

}  // namespace telvane
