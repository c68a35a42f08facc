// The display program: one object that owns every piece of its state and runs the
// procedures over it, wired to the timer, the menus and the socket events. Everything
// runs on the thread of Qt's event loop.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "screen/core/ConnectionFlags.h"
#include "screen/core/DebugErrorReporter.h"
#include "screen/core/HostName.h"
#include "screen/core/IniFile.h"
#include "screen/core/LanguageTexts.h"
#include "screen/core/Settings.h"
#include "screen/core/SettingsTable.h"
#include "screen/core/StrategyLines.h"
#include "screen/core/TickClock.h"
#include "screen/core/WindowPositionSaver.h"
#include "screen/app/DashboardLink.h"
#include "screen/app/RelayLink.h"
#include "screen/app/SessionMemory.h"
#ifdef TELVANE_TEAM_VIEW
#include "screen/app/TeamPanel.h"
#include "screen/core/TeamEntry.h"
#endif
#include "screen/readings/ReadingsCycle.h"
#include "screen/readings/RepeatedCycle.h"
#include "screen/readings/Units.h"
#include "screen/ui/DebugWindow.h"
#include "screen/ui/MainWindow.h"
#include "screen/ui/MenuItems.h"
#include "screen/ui/WindowSurface.h"
#include "shared/NamedMapping.h"
#include "shared/SharedTelemetryRecord.h"

namespace telvane {

class AdminWindow;
class StrategySettingsDialog;
class StrategyWindow;
struct SessionSettingsInput;

struct AppOptions {
    std::filesystem::path settingsPath;
    std::filesystem::path programFolder;  // pictures and the car-picture catalogue
    char decimalSeparator = '.';          // of the process locale
    // The language a run without a settings file starts in (and stores); when empty, the
    // settings' default.
    std::string firstRunLanguage;
    // Ends the program when the main window closes.
    std::function<void()> quit;
    // The system tick count; the real clock when null.
    const TickClock* clock = nullptr;
    // The address the server listens on; when null, the server socket's own choice
    // (all interfaces unless set on it).
    QHostAddress listenAddress;
};

class TelvaneApp : public QObject {
    Q_OBJECT
public:
    // How long the ticks find no simulator before the window says what to check.
    static constexpr std::uint32_t kNoSimulatorHintMs = 3000;

    explicit TelvaneApp(AppOptions options);
    ~TelvaneApp() override;

    // Start-up. Returns false, with the reason in startupError(), when a stored setting
    // stopped it; no window is shown then.
    bool Main();
    const std::string& startupError() const { return startupError_; }

    // The procedures, public for the menu and socket wiring and for tests.
    void Timer1_Tick();
    void Temps();
    bool rFactor_Actiu();
    void Lectures();
    void Canvia_Idioma();
    void Canvia_Scan();
    void Canvia_Conexio(ConnectionMode mode);
    void Canvia_Grafics();
    void Canvia_Unitats();
    void Canvia_Dades_Serv();
    void Canvia_Panell_Web();
    void Envia_Panell_Web();
    void TCPServer_ConnectionRequest(std::int32_t requestId);
    void TCPServer_SendComplete();
    void TCPClient_DataArrival();

    // Menu actions, as a click runs them.
    void SelectLanguage(std::string_view storedValue);
    void SelectInterval(std::int16_t milliseconds);
    void SelectUnits(std::string_view unitSystem);
    void ToggleGraphics();
    void ToggleServerData();
    void SelectNoConnection();
    void ShowServerDialog();
    void ShowClientDialog();
    void ShowAbout();
    void ShowAdminWindow();
    void ShowStrategyWindow();
    void ShowStrategySettings();
    // What the strategy settings' OK does with valid values.
    void ApplyStrategySettings(const SessionSettingsInput& input);
    void ToggleDashboard();
    void ShowDashboardDialog();
    // The team settings window; a build without the team view has no such menu item.
    void ShowTeamDialog();

    // State, for the windows of the program and for tests.
    MainWindow& mainWindow() { return mainWindow_; }
    DebugWindow& debugWindow() { return debugWindow_; }
    ControlSurface& surface() { return surface_; }
    Settings& settings() { return settings_; }
    const LanguageTexts& texts() const { return texts_; }
    const UnitState& units() const { return units_; }
    ConnectionFlags& flags() { return flags_; }
    std::int16_t& adminMode() { return adminMode_; }
    SocketComponent& tcpServer() { return relay_.server(); }
    SocketComponent& tcpClient() { return relay_.client(); }
    QTimer& timer1() { return timer1_; }
    AdminWindow* adminWindow() const { return adminWindow_.get(); }
    StrategyWindow* strategyWindow() const { return strategyWindow_.get(); }
    // The open strategy settings, or null.
    StrategySettingsDialog* strategySettings() const;
    // The strategy and the delta as the strategy window and the dashboard show them.
    StrategyLines StrategyNow() const;
    const std::string& shownVehicleName() const { return cycle_->shownVehicleName(); }
    bool attached() const { return mapping_.IsOpen(); }
    const DashboardLink& dashboard() const { return dashboard_; }
    const LapTracker& laps() const { return session_.laps(); }
    const SessionMemory& session() const { return session_; }
#ifdef TELVANE_TEAM_VIEW
    const TeamPanel& team() const { return team_; }
#endif

private:
    void FormLoad();
    void LoadSkinPictures();
    void WireMenus();
    void WireSockets();
    void RefreshCarPicture();
    void StopTimer();
    void RestartTimer();
    void ApplyTimerInterval();
    void UpdateConnectionLabel();
    void ShowConnectionNotice();
    void NoteSimulatorSeen();
    void NoteStoreFailure();
    std::string StoreNotice() const;
    void StartDashboard();
    void ShowDashboardState();
    void ShareHistoryTexts();
    std::string DashboardNotice() const;
    const SharedTelemetryRecord& RefreshRecordCopy();
    LapFuelFigures TrackLaps(const Reading& reading);
    void ShowReadings();
    void ShowStrategy();
    void ShowReadoutsFreshness();
#ifdef TELVANE_TEAM_VIEW
    void FollowTeam();
    std::string TeamNotice() const;
    bool ApplyTeamEntry(const TeamEntry& entry, const std::string& password);
#endif
    WindowPosition WindowAt() const;
    WindowPosition StoredPosition() const;
    void SavePosition(WindowPosition position);
    void WriteSettings(std::initializer_list<Setting> which);
    void WriteSettings(std::span<const Setting> which);
    void ReportUnsavedSettings();
    ErrorReporter& reporter();

    // Members are built in the order they stand here and destroyed in reverse, and some
    // keep references to members above them, so the order matters:
    //  - settingsFile_ and clock_ read options_, and clock_ may be systemClock_;
    //  - relay_ reads options_, settings_ and clock_, and sets flags_;
    //  - surface_ writes to the two windows above it, and reporter_ through surface_;
    //  - cycle_ keeps references to the settings, the state, the surface, the reporter
    //    and the clock; it is made in Main, once reporter_ has its final form. It sends
    //    through relay_ below it, but only while a cycle runs, never on destruction;
    //  - relay_ only watches its dialogs: mainWindow_ owns them and deletes any still open;
    //  - adminWindow_ changes adminMode_.
    // A new member goes below whatever it refers to.
    AppOptions options_;
    IniFile settingsFile_;
    SystemTickClock systemClock_;
    const TickClock& clock_;

    // settings and the program's own state
    Settings settings_;
    LanguageTexts texts_;
    UnitState units_;
    ConnectionFlags flags_;
    WindowPositionSaver positionSaver_;
    std::int16_t adminMode_ = 0;
    bool hostRunning_ = false;    // rFactor_Actiu's answer on the last tick that asked
    bool readoutsStale_ = false;  // as the window and the pages show it
    bool simulatorSeen_ = false;                // since start-up
    std::optional<std::uint32_t> lookingSince_;  // the first tick that found none
    bool awaitingSimulator_ = false;            // none found for kNoSimulatorHintMs, none seen yet
    std::string pictureVehicleName_;  // the vehicle whose picture is shown
    std::string startupError_;
    bool started_ = false;  // Main has run to its end: the timer may tick
    bool unsavedSettingsReported_ = false;

    // the shared record
    MappingReader mapping_;
    SharedTelemetryRecord recordCopy_{};
    RepeatedCycle repeatedCycle_;

    // lap accounting, the session file, the strategy and the delta, fed with what each
    // cycle reads (LapAccounting.cpp)
    SessionMemory session_;
    // The store's failure is told once a run, for a while (StoreNotice.cpp).
    StoreFailure storeFailure_ = StoreFailure::None;
    std::optional<std::uint32_t> storeNoticeUntil_;

    // windows, controls, the relay and the dashboard
    MainWindow mainWindow_;
    DebugWindow debugWindow_;
    WindowSurface surface_;
    std::unique_ptr<DebugErrorReporter> reporter_;
    std::unique_ptr<ReadingsCycle> cycle_;
    QTimer timer1_;
    RelayLink relay_{settings_, flags_, clock_, options_.listenAddress};
    std::unique_ptr<AdminWindow> adminWindow_;
    std::unique_ptr<StrategyWindow> strategyWindow_;
    DashboardLink dashboard_;
#ifdef TELVANE_TEAM_VIEW
    // Last, so its publisher says offline before anything it was given goes.
    TeamPanel team_{TeamInstallation(HostName(), options_.settingsPath)};
    std::uint32_t teamViewTick_ = 0;
#endif
};

}  // namespace telvane
