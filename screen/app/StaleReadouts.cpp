// Readouts that are not current are greyed out, in the window and on the dashboard's
// pages alike, by the one rule of ReadoutsStale: from the tick the simulator or the
// relay's server is known to be gone until the next live reading.
#include "screen/app/TelvaneApp.h"

#include "screen/readings/ReadoutsFreshness.h"
#include "screen/ui/LanguageTable.h"
#include "screen/ui/StrategyWindow.h"

namespace telvane {
namespace {

// A client's status line is its server's, in the server's language.
bool StatusSaysRunning(const std::string& status) {
    for (const LanguageItem& item : LanguageItems()) {
        if (FindLanguage(item.storedValue)->TextRunning == status) return true;
    }
    return false;
}

}  // namespace

void TelvaneApp::ShowReadoutsFreshness() {
    readoutsStale_ = ReadoutsStale({settings_.ConnectionMode, hostRunning_, relay_.feedLoss(),
                                    StatusSaysRunning(surface_.text(Ctl::Label1))});
    mainWindow_.setReadoutsStale(readoutsStale_);
    if (strategyWindow_) strategyWindow_->setStale(readoutsStale_);
}

}  // namespace telvane
