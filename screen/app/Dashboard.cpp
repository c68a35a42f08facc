// The dashboard in the browser: its applier, and Envia_Panell_Web, which hands the
// window as it stands to every open page after each cycle.
#include "screen/app/TelvaneApp.h"

#include <QAction>
#include <QMenu>
#include <QNetworkInterface>

#include <algorithm>
#include <vector>

#include "screen/app/WindowView.h"
#include "screen/ui/ConnectionNotices.h"
#include "screen/readings/Units.h"
#include "screen/ui/DashboardDialog.h"
#include "screen/ui/MenuGroups.h"
#include "screen/history/SessionFilePath.h"
#include "screen/web/DashboardAddress.h"
#include "screen/web/HistoryTexts.h"

namespace telvane {
namespace {

// A listen that failed is tried again this often, quietly, while the window says why.
constexpr std::uint32_t kRetryMs = 1000;
// Unchanged readings are sent again this often, so a page can tell a panel that has
// nothing new from one that is gone.
constexpr std::uint32_t kResendMs = 1000;

static_assert(kDashboardFields[0].key == "status", "the view's first field is the status line");

std::vector<std::string> OwnIpv4Addresses() {
    std::vector<std::string> addresses;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)) continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) {
                addresses.push_back(entry.ip().toString().toStdString());
            }
        }
    }
    return addresses;
}

}  // namespace

void TelvaneApp::Canvia_Panell_Web() {
    Guarded(reporter(), "Canvia_Panell_Web", [this] {
        dashboard_.server.Stop();
        dashboard_.failure.reset();
        dashboard_.url.clear();
        if (settings_.WebDashboard) StartDashboard();
        mainWindow_.menuAction(MenuItem::PanellWeb)->setChecked(settings_.WebDashboard);
        ShowDashboardState();
        WriteSettings({Setting::WebDashboard, Setting::WebPort, Setting::WebAddress});
    });
}

void TelvaneApp::ToggleDashboard() {
    settings_.WebDashboard = !settings_.WebDashboard;
    Canvia_Panell_Web();
    if (settings_.WebDashboard && dashboard_.server.running()) ShowDashboardDialog();
}

// The address rides on the menu item, as its tooltip and status tip; the notice says
// at once whether the server could listen.
void TelvaneApp::ShowDashboardState() {
    QAction* item = mainWindow_.menuAction(MenuItem::PanellWeb);
    const QString url = QString::fromStdString(dashboard_.url);
    item->setToolTip(url);
    item->setStatusTip(url);
    if (QMenu* menu = mainWindow_.menuAction(MenuItem::Conexio)->menu()) menu->setToolTipsVisible(true);
    // The history pages are the dashboard's: there while it serves.
    mainWindow_.menuAction(MenuItem::HistorialWeb)->setEnabled(dashboard_.server.running());
    ShowConnectionNotice();
}

// The history pages' words, dates and units follow the panel's language and unit system.
void TelvaneApp::ShareHistoryTexts() {
    const auto language = std::find_if(kLanguageItems.begin(), kLanguageItems.end(),
                                       [&](const LanguageItem& item) { return item.storedValue == settings_.LanguageName; });
    const std::string_view localeTag = language != kLanguageItems.end() ? language->localeTag : std::string_view();
    const bool imperial = IsImperial(settings_.UnitSystem);
    dashboard_.server.SetPageTexts(HistoryTextsJson(texts_, localeTag, imperial, options_.decimalSeparator));
    dashboard_.server.SetPageUnits(imperial);
}

void TelvaneApp::ShowDashboardDialog() { DashboardDialog::ShowSingle(mainWindow_, texts_, dashboard_.url); }

// Listens as the settings say; a failure is kept for the notice and tried again later.
void TelvaneApp::StartDashboard() {
    dashboard_.retryTick = clock_.TickCount() + kRetryMs;
    const std::optional<std::uint16_t> port = settings_.WebPort.number();
    const std::optional<std::string> host = ListenHost(settings_.WebAddress);
    if (!host) {
        dashboard_.failure = ListenFailure{SocketFailure::Other, "\"" + settings_.WebAddress + "\": not an IP address"};
    } else if (!port) {
        dashboard_.failure = ListenFailure{SocketFailure::Other, "not a port"};
    } else {
        dashboard_.failure = dashboard_.server.Start(*host, *port, SessionFilePath(options_.settingsPath));
    }
    if (dashboard_.failure) return;
    const std::vector<std::string> own = ListensEverywhere(*host) ? OwnIpv4Addresses() : std::vector<std::string>{};
    dashboard_.url = DashboardUrl(*host, dashboard_.server.port(), own);
    dashboard_.sent.reset();
}

// After every cycle: the window's fields go to the pages when they changed, or when
// nothing went for a while. Nothing is read while no page is open.
void TelvaneApp::Envia_Panell_Web() {
    Guarded(reporter(), "Envia_Panell_Web", [this] {
        for (const std::string& failure : dashboard_.server.TakeFailures()) reporter().ReportError(kOwnErrorSource, failure);
        if (!settings_.WebDashboard) return;
        const std::uint32_t now = clock_.TickCount();
        if (!dashboard_.server.running()) {
            if (static_cast<std::int32_t>(now - dashboard_.retryTick) >= 0) {
                StartDashboard();
                ShowDashboardState();
            }
            return;
        }
        if (dashboard_.server.pageCount() == 0) {
            dashboard_.sent.reset();
            return;
        }
        DashboardView view;
        ReadWindowView(surface_, view);
        view.live = !readoutsStale_;
        view.speedUnit = IsImperial(settings_.UnitSystem) ? "mph" : "km/h";
        view.offlineText = texts_.TextDashboardOffline;
        view.strategy = StrategyNow();
        if (dashboard_.sent == view && now - dashboard_.sentTick < kResendMs) return;
        dashboard_.server.Publish(DashboardMessage(view, ++dashboard_.seq));
        dashboard_.sent = std::move(view);
        dashboard_.sentTick = now;
    });
}

std::string TelvaneApp::DashboardNotice() const {
    if (!settings_.WebDashboard || !dashboard_.failure) return {};
    const TextKey key = ListenFailureKey(dashboard_.failure->kind, settings_.WebPort.stored());
    return texts_.MenuWebDashboard + ": " +
           NoticeText(texts_, key, settings_.WebPort.text(), dashboard_.failure->reason);
}

}  // namespace telvane
