// What each menu item and the main window's logo do when clicked.
#include "screen/core/app/TelvaneApp.h"

#include <QAction>

#include "screen/ui/LanguageTable.h"
#include "screen/ui/WebAddresses.h"
#include "screen/ui/WebPage.h"

namespace telvane {

void TelvaneApp::WireMenus() {
    const auto onClick = [this](MenuItem item, auto handler) {
        // The window keeps a click from changing a check mark; the appliers set them.
        connect(mainWindow_.menuAction(item), &QAction::triggered, this, handler);
    };

    onClick(MenuItem::Salir, [this] { mainWindow_.close(); });

    constexpr MenuItem languageItems[] = {MenuItem::Espanol, MenuItem::Catala, MenuItem::Asturianu,
                                          MenuItem::English, MenuItem::Francais, MenuItem::Deutsch,
                                          MenuItem::Dutch,   MenuItem::Italiano};
    const auto languages = LanguageItems();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const std::string storedValue(languages[i].storedValue);
        onClick(languageItems[i], [this, storedValue] { SelectLanguage(storedValue); });
    }

    onClick(MenuItem::Graficos, [this] { ToggleGraphics(); });
    onClick(MenuItem::Metrico, [this] { SelectUnits(kMetric); });
    onClick(MenuItem::Imperial, [this] { SelectUnits(kImperial); });

    onClick(MenuItem::TS_10, [this] { SelectInterval(10); });
    onClick(MenuItem::TS_50, [this] { SelectInterval(50); });
    onClick(MenuItem::TS_150, [this] { SelectInterval(150); });
    onClick(MenuItem::TS_500, [this] { SelectInterval(500); });
    onClick(MenuItem::TS_1000, [this] { SelectInterval(1000); });

    onClick(MenuItem::Cap, [this] { SelectNoConnection(); });
    onClick(MenuItem::Servidor, [this] { ShowServerDialog(); });
    onClick(MenuItem::Client, [this] { ShowClientDialog(); });
    onClick(MenuItem::VeureDadesServidor, [this] { ToggleServerData(); });
    onClick(MenuItem::PanellWeb, [this] { ToggleDashboard(); });

    onClick(MenuItem::AcercaDe, [this] { ShowAbout(); });
    connect(&mainWindow_, &MainWindow::picture1Clicked, this, [] { OpenWebPage(kMakerWebSite); });
}

}  // namespace telvane
