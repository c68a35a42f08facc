// The appliers: each puts one setting into effect on the window and writes it back.
#include "screen/app/TelvaneApp.h"

#include <array>

#include "screen/readings/ReadoutControls.h"
#include "screen/ui/BarWidget.h"
#include "screen/ui/LanguageTable.h"
#include "screen/ui/MenuGroups.h"

namespace telvane {
namespace {

// The 22 value boxes: oil and water, the twelve tyre temperatures, four pressures and
// four brake temperatures.
std::array<Ctl, 22> ValueBoxes() {
    std::array<Ctl, 22> boxes{};
    auto out = boxes.begin();
    *out++ = Ctl::Label18;
    *out++ = Ctl::Label17;
    for (Ctl box : kTyreTempBoxes) *out++ = box;
    for (Ctl box : kPressureBoxes) *out++ = box;
    for (Ctl box : kBrakeTempBoxes) *out++ = box;
    return boxes;
}

constexpr std::array<Ctl, 4> kBars = {Ctl::ProgressBar1, Ctl::ProgressBar2, Ctl::ProgressBar3,
                                      Ctl::ProgressBar4};

}  // namespace

void TelvaneApp::Canvia_Idioma() {
    Guarded(reporter(), "Canvia_Idioma", [this] {
        for (const LanguageItem& language : kLanguageItems) mainWindow_.menuAction(language.item)->setChecked(false);
        // A value none of the eight languages stores (an edited file) falls back to
        // Spanish rather than leaving the window without captions.
        if (FindLanguage(settings_.LanguageName) == nullptr) settings_.LanguageName = Settings{}.LanguageName;
        for (const LanguageItem& language : kLanguageItems) {
            if (language.storedValue == settings_.LanguageName) {
                texts_ = *FindLanguage(language.storedValue);
                mainWindow_.menuAction(language.item)->setChecked(true);
            }
        }

        surface_.setText(Ctl::Label31, texts_.LabelLapTimes);
        surface_.setText(Ctl::Label29, texts_.LabelLap);
        surface_.setText(Ctl::Label33, texts_.LabelFuelLastLap);
        surface_.setText(Ctl::Label19, texts_.LabelWater);
        surface_.setText(Ctl::Label20, texts_.LabelOil);
        surface_.setText(Ctl::Command1_1, texts_.ButtonLimiter);
        surface_.setText(Ctl::Command1_2, texts_.ButtonPits);
        surface_.setText(Ctl::Command1_4, texts_.ButtonTc);
        surface_.setText(Ctl::Command1_5, texts_.ButtonAbs);
        surface_.setText(Ctl::Command1_6, texts_.ButtonIgnition);
        surface_.setText(Ctl::Command1_7, texts_.ButtonEngine);
        surface_.setText(Ctl::Label1, texts_.TextScanning);
        const std::pair<MenuItem, const std::string*> menus[] = {
            {MenuItem::Archivo, &texts_.MenuFile},
            {MenuItem::Salir, &texts_.MenuExit},
            {MenuItem::Opciones, &texts_.MenuOptions},
            {MenuItem::TempsRefresc, &texts_.MenuScanTime},
            {MenuItem::AcercaDe, &texts_.MenuAbout},
            {MenuItem::Conexio, &texts_.MenuConnection},
            {MenuItem::Graficos, &texts_.MenuGraphics},
            {MenuItem::Metrico, &texts_.MenuMetric},
            {MenuItem::Imperial, &texts_.MenuImperial},
            {MenuItem::Estrategia, &texts_.MenuStrategy},
            {MenuItem::VeureDadesServidor, &texts_.MenuShowServerData},
            {MenuItem::PanellWeb, &texts_.MenuWebDashboard},
            {MenuItem::HistorialWeb, &texts_.HistoryMenu},
            {MenuItem::Equip, &texts_.MenuTeam}};
        for (const auto& [item, caption] : menus) mainWindow_.setMenuCaption(item, *caption);
        for (const ConnectionItem& connection : kConnectionItems) {
            mainWindow_.setMenuCaption(connection.item, texts_.*connection.caption);
        }
        ShareHistoryTexts();

        WriteSettings({Setting::LanguageName});
    });
}

void TelvaneApp::SelectLanguage(std::string_view storedValue) {
    if (settings_.LanguageName == storedValue) return;
    settings_.LanguageName = storedValue;
    Canvia_Idioma();
}

void TelvaneApp::Canvia_Scan() {
    Guarded(reporter(), "Canvia_Scan", [this] {
        surface_.setText(Ctl::Label1, texts_.TextScanning);
        for (const auto& interval : kIntervalItems) mainWindow_.menuAction(interval.item)->setChecked(false);
        for (const auto& interval : kIntervalItems) {
            if (interval.milliseconds == settings_.ScanInterval) {
                mainWindow_.menuAction(interval.item)->setChecked(true);
            }
        }
        WriteSettings({Setting::ScanInterval});
        ApplyTimerInterval();
    });
}

void TelvaneApp::SelectInterval(std::int16_t milliseconds) {
    settings_.ScanInterval = milliseconds;
    Canvia_Scan();
}

// The timer refuses a negative interval and keeps the one it had; 0 stops it.
void TelvaneApp::ApplyTimerInterval() {
    if (settings_.ScanInterval < 0) throw std::invalid_argument("negative timer interval");
    if (settings_.ScanInterval == 0) {
        timer1_.stop();
        return;
    }
    timer1_.setInterval(settings_.ScanInterval);
    RestartTimer();
}

void TelvaneApp::Canvia_Conexio(ConnectionMode mode) {
    Guarded(reporter(), "Canvia_Conexio", [this, mode] {
        for (const ConnectionItem& connection : kConnectionItems) {
            mainWindow_.menuAction(connection.item)->setChecked(false);
        }
        mainWindow_.menuAction(MenuItem::VeureDadesServidor)->setEnabled(false);
        if (mode == ConnectionMode::None) {
            relay_.Close();
        } else if (mode == ConnectionMode::Server) {
            mainWindow_.menuAction(MenuItem::VeureDadesServidor)->setEnabled(true);
        } else if (mode == ConnectionMode::Client) {
            relay_.ExpectFeed();
        }
        session_.Record(mode != ConnectionMode::Client);  // a client's laps have no trace
        for (const ConnectionItem& connection : kConnectionItems) {
            if (connection.mode == mode) mainWindow_.menuAction(connection.item)->setChecked(true);
        }
        for (Setting setting : {Setting::ConnectionMode, Setting::ServerAddress, Setting::ConnectionPort}) {
            WriteSettings({setting});
        }
    });
}

void TelvaneApp::Canvia_Dades_Serv() {
    Guarded(reporter(), "Canvia_Dades_Serv()", [this] {
        mainWindow_.menuAction(MenuItem::VeureDadesServidor)->setChecked(settings_.ShowServerData);
        WriteSettings({Setting::ShowServerData});
    });
}

void TelvaneApp::ToggleServerData() {
    settings_.ShowServerData = !settings_.ShowServerData;
    Canvia_Dades_Serv();
}

void TelvaneApp::SelectNoConnection() {
    settings_.ConnectionMode = ConnectionMode::None;
    Canvia_Conexio(ConnectionMode::None);
}

void TelvaneApp::Canvia_Grafics() {
    Guarded(reporter(), "Canvia_Grafics", [this] {
        if (settings_.GraphicsOff) {
            for (Ctl bar : kBars) surface_.setBarValue(bar, 0);
            for (Ctl box : ValueBoxes()) surface_.setBackground(box, kPlainColor);
            for (Ctl mark : kSlowWheelMarks) surface_.setVisible(mark, false);
        } else {
            for (Ctl box : ValueBoxes()) surface_.setBackground(box, kColdColor);
        }
        mainWindow_.menuAction(MenuItem::Graficos)->setChecked(!settings_.GraphicsOff);
        WriteSettings({Setting::GraphicsOff});
    });
}

void TelvaneApp::ToggleGraphics() {
    settings_.GraphicsOff = !settings_.GraphicsOff;
    Canvia_Grafics();
}

void TelvaneApp::Canvia_Unitats() {
    Guarded(reporter(), "Canvia_Unitats", [this] {
        const bool imperial = IsImperial(settings_.UnitSystem);
        mainWindow_.menuAction(MenuItem::Metrico)->setChecked(!imperial);
        mainWindow_.menuAction(MenuItem::Imperial)->setChecked(imperial);
        ShareHistoryTexts();
        // The speed range is set before the thresholds, so it holds even when a threshold
        // cannot be converted and the applier ends there.
        const auto showSpeedRange = [this] { surface_.setBarMaximum(Ctl::ProgressBar4, units_.SpeedBarMaximum); };
        try {
            ApplyUnitSystem(units_, settings_.UnitSystem, settings_.Thresholds);
        } catch (...) {
            showSpeedRange();
            throw;
        }
        showSpeedRange();
        WriteSettings({Setting::UnitSystem});
    });
}

void TelvaneApp::SelectUnits(std::string_view unitSystem) {
    if (settings_.UnitSystem == unitSystem) return;
    settings_.UnitSystem = unitSystem;
    Canvia_Unitats();
}

}  // namespace telvane
