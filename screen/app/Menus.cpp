// What each menu item and the main window's logo do when clicked.
#include "screen/app/TelvaneApp.h"

#include <QAction>

#include "screen/ui/MenuGroups.h"
#include "screen/ui/WebAddresses.h"
#include "screen/ui/WebPage.h"

namespace telvane {

void TelvaneApp::WireMenus() {
    const auto onClick = [this](MenuItem item, auto handler) {
        // The window keeps a click from changing a check mark; the appliers set them.
        connect(mainWindow_.menuAction(item), &QAction::triggered, this, handler);
    };

    onClick(MenuItem::Salir, [this] { mainWindow_.close(); });

    for (const LanguageItem& language : kLanguageItems) {
        onClick(language.item, [this, storedValue = language.storedValue] { SelectLanguage(storedValue); });
    }

    onClick(MenuItem::Graficos, [this] { ToggleGraphics(); });
    onClick(MenuItem::Metrico, [this] { SelectUnits(kMetric); });
    onClick(MenuItem::Imperial, [this] { SelectUnits(kImperial); });
    onClick(MenuItem::Estrategia, [this] { ShowStrategyWindow(); });

    for (const IntervalItem& interval : kIntervalItems) {
        onClick(interval.item, [this, ms = interval.milliseconds] { SelectInterval(ms); });
    }

    onClick(MenuItem::Cap, [this] { SelectNoConnection(); });
    onClick(MenuItem::Servidor, [this] { ShowServerDialog(); });
    onClick(MenuItem::Client, [this] { ShowClientDialog(); });
    onClick(MenuItem::VeureDadesServidor, [this] { ToggleServerData(); });
    onClick(MenuItem::PanellWeb, [this] { ToggleDashboard(); });
    onClick(MenuItem::HistorialWeb, [this] { OpenDashboardPage(dashboard_.url, kHistoryFirstPage); });
#ifdef TELVANE_TEAM_VIEW
    onClick(MenuItem::Equip, [this] { ShowTeamDialog(); });
#else
    mainWindow_.menuAction(MenuItem::Equip)->setVisible(false);
#endif

    onClick(MenuItem::AcercaDe, [this] { ShowAbout(); });
    connect(&mainWindow_, &MainWindow::picture1Clicked, this, [] { OpenWebPage(kMakerWebSite); });
}

}  // namespace telvane
