// The About window from the menu, and the administration window at start-up.
#include "screen/app/TelvaneApp.h"

#include "screen/ui/AboutWindow.h"
#include "screen/ui/AdminWindow.h"

namespace telvane {

void TelvaneApp::ShowAbout() {
    AboutWindow* about = AboutWindow::ShowSingle(mainWindow_, texts_);
    if (!dashboard_.url.empty()) about->setDashboardLine(texts_.MenuWebDashboard + ": " + dashboard_.url);
}

void TelvaneApp::ShowAdminWindow() {
    adminWindow_ = std::make_unique<AdminWindow>(adminMode_);
    adminWindow_->show();
}

}  // namespace telvane
