#include "screen/app/TelvaneApp.h"

#include <QApplication>

#include <iostream>

#include "screen/app/SessionSettings.h"
#include "screen/core/SettingsLoader.h"
#include "screen/history/SessionFilePath.h"
#include "screen/core/Utf8Path.h"
#include "screen/core/AddressRules.h"
#include "screen/ui/AdminWindow.h"
#include "screen/ui/PictureBox.h"
#include "screen/ui/PictureLoader.h"
#include "screen/ui/StrategyWindow.h"

namespace telvane {

TelvaneApp::TelvaneApp(AppOptions options)
    : options_(std::move(options)),
      settingsFile_(options_.settingsPath),
      clock_(options_.clock ? *options_.clock : systemClock_),
      surface_(mainWindow_, debugWindow_),
      reporter_(std::make_unique<DebugErrorReporter>(surface_, false)) {
    timer1_.setTimerType(Qt::PreciseTimer);
    timer1_.setInterval(settings_.ScanInterval);  // the default, until Main reads the stored one
    connect(&timer1_, &QTimer::timeout, this, &TelvaneApp::Timer1_Tick);
    connect(&mainWindow_, &MainWindow::closeRequested, this, [this] {
        // A place still settling when the window closes is kept all the same, if it is on
        // the screens.
        if (started_ && mainWindow_.standsOnScreens() && WindowAt() != StoredPosition()) SavePosition(WindowAt());
        if (options_.quit) options_.quit();
    });
    WireMenus();
    WireSockets();
}

TelvaneApp::~TelvaneApp() = default;

ErrorReporter& TelvaneApp::reporter() { return *reporter_; }

bool TelvaneApp::Main() {
    std::error_code ignored;
    // Asked before loading, which makes the file.
    const bool firstRun = !std::filesystem::exists(options_.settingsPath, ignored);
    // Settings are read before DebugMode is known, so Valid_IP's report goes nowhere.
    const SettingsLoadResult loaded = LoadSettings(settingsFile_, [this](const std::string& address) {
        return Valid_IP(address, reporter());
    });
    settings_ = loaded.Values;
    if (loaded.Error) {
        startupError_ = loaded.Error->Message();
        return false;
    }
    // The language applier stores it, so the next run reads it from the file like any other.
    if (firstRun && !options_.firstRunLanguage.empty()) settings_.LanguageName = options_.firstRunLanguage;
    // Loading writes the thresholds back, so a file that is still missing cannot be made.
    if (!std::filesystem::exists(options_.settingsPath, ignored)) ReportUnsavedSettings();
    reporter_ = std::make_unique<DebugErrorReporter>(surface_, settings_.DebugMode);
    cycle_ = std::make_unique<ReadingsCycle>(ReadingsCycleDeps{
        settings_, flags_, texts_, units_, adminMode_, surface_, *reporter_, clock_, options_.decimalSeparator,
        [this]() -> const SharedTelemetryRecord& { return RefreshRecordCopy(); },
        [this](std::string_view frame) { relay_.Send(frame); },
        [this](const Reading& reading) { return TrackLaps(reading); }});

    // The connection applier in FormLoad starts recording where the panel reads the record.
    session_.Configure(SessionMemoryOptionsFrom(settings_, SessionFilePath(options_.settingsPath)));
    FormLoad();
    adminMode_ = 0;
    mainWindow_.show();
    if (settings_.ShowAdminWindow) ShowAdminWindow();
    if (settings_.DebugMode) debugWindow_.show();
    // The timer ticks from here on, at the stored interval, or at its design interval
    // when the stored one was refused.
    started_ = true;
    RestartTimer();
    return true;
}

// The main window's load: layout, position, pictures and every stored setting applied.
void TelvaneApp::FormLoad() {
    mainWindow_.setBackgroundColor(settings_.BackgroundColor);
    // The size is not kept between runs: the position is checked with the design size,
    // which every start has.
    const TwipsPosition start = mainWindow_.checkedStartPosition({settings_.SavedLeft, settings_.SavedTop});
    settings_.SavedLeft = start.left;
    settings_.SavedTop = start.top;
    LoadSkinPictures();
    mainWindow_.recordLayout();
    mainWindow_.moveToTwips(start);
    // Each applier guards itself, so one failing does not stop the next.
    Canvia_Idioma();
    Canvia_Scan();
    Canvia_Conexio(settings_.ConnectionMode);
    Canvia_Grafics();
    Canvia_Unitats();
    Canvia_Dades_Serv();
    Canvia_Panell_Web();
}

void TelvaneApp::LoadSkinPictures() {
    const auto load = [this](PictureBox* box, const char* fileName) {
        const auto path = options_.programFolder / fileName;
        if (const auto picture = PictureFile::Read(QString::fromStdU16String(path.u16string()))) {
            box->setPicture(*picture);
        }
    };
    load(mainWindow_.image1(), "CarSkin.gif");
    load(mainWindow_.image2(), "telvaneSkin.jpg");
}

WindowPosition TelvaneApp::WindowAt() const { return {mainWindow_.leftTwips(), mainWindow_.topTwips()}; }

WindowPosition TelvaneApp::StoredPosition() const { return {settings_.SavedLeft, settings_.SavedTop}; }

void TelvaneApp::SavePosition(WindowPosition position) {
    settings_.SavedLeft = position.left;
    settings_.SavedTop = position.top;
    WriteSettings({Setting::SavedLeft, Setting::SavedTop});
}

void TelvaneApp::WriteSettings(std::initializer_list<Setting> which) {
    WriteSettings(std::span(which.begin(), which.size()));
}

void TelvaneApp::WriteSettings(std::span<const Setting> which) {
    // A failed write leaves the values in memory for this run.
    if (!telvane::WriteSettings(settingsFile_, settings_, which)) {
        ReportUnsavedSettings();
    }
}

// Once a run: a folder that cannot be written (a program folder under Program Files,
// say) stays so, and the panel runs on without it.
void TelvaneApp::ReportUnsavedSettings() {
    if (unsavedSettingsReported_) return;
    unsavedSettingsReported_ = true;
    std::cerr << "TelvaneScreen: the settings cannot be saved in \"" << PathToUtf8(options_.settingsPath)
              << "\"; changes last until the program ends\n";
}

}  // namespace telvane
