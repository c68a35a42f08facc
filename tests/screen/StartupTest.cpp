// Start-up and shutdown of the whole program: what Main reads, applies, writes back and
// shows, what stops it, and the end when the main window closes.
#include "tests/support/AppFixture.h"

#include <QApplication>
#include <QEvent>

#include <vector>

#include "screen/ui/AdminWindow.h"
#include "screen/ui/BarWidget.h"
#include "tests/support/WaitFor.h"

namespace telvane::testing {
namespace {

using StartupTest = AppFixture;

TEST_F(StartupTest, WithoutASettingsFileItStartsWithTheDefaultsAndWritesThemBack) {
    ASSERT_TRUE(Start());

    EXPECT_TRUE(app->mainWindow().isVisible());
    EXPECT_FALSE(app->debugWindow().isVisible());
    EXPECT_EQ(app->adminWindow(), nullptr);
    EXPECT_EQ(app->adminMode(), 0);
    // Spanish, 500 ms, no connection, metric, graphics on, server data shown.
    EXPECT_TRUE(Checked(MenuItem::Espanol));
    EXPECT_EQ(Text(Ctl::Label31), "Tiempos vuelta");
    EXPECT_EQ(Text(Ctl::Command1_6), "CONTACTO");
    EXPECT_EQ(Caption(MenuItem::Opciones), "Opciones");
    EXPECT_EQ(Text(Ctl::Label1), "Escaneando...");
    EXPECT_TRUE(Checked(MenuItem::TS_500));
    EXPECT_TRUE(app->timer1().isActive());
    EXPECT_EQ(app->timer1().interval(), 500);
    EXPECT_TRUE(Checked(MenuItem::Cap));
    EXPECT_FALSE(Action(MenuItem::VeureDadesServidor)->isEnabled());
    EXPECT_TRUE(Checked(MenuItem::VeureDadesServidor));
    EXPECT_TRUE(Checked(MenuItem::Metrico));
    EXPECT_FALSE(Checked(MenuItem::Imperial));
    EXPECT_EQ(app->mainWindow().progressBar(4)->maximum(), 350);
    EXPECT_TRUE(Checked(MenuItem::Graficos));
    EXPECT_EQ(app->mainWindow().progressBar(1)->backgroundColor(), QColor(Qt::black));
    EXPECT_EQ(app->mainWindow().leftTwips(), 0);
    EXPECT_EQ(app->mainWindow().topTwips(), 0);

    const struct {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } keys[] = {
        {"MaxMin", "MaxPneu", "100"},   {"MaxMin", "MinPneu", "80"},     {"MaxMin", "MaxMotor", "100"},
        {"MaxMin", "MinMotor", "90"},   {"MaxMin", "MaxPress", "220"},   {"MaxMin", "MinPress", "180"},
        {"MaxMin", "MaxFrens", "600"},  {"MaxMin", "MinFrens", "300"},   {"Opcions", "Idioma", "Español"},
        {"Opcions", "ScanTime", "500"}, {"Opcions", "TipusConexio", "0"}, {"Opcions", "IP", "192.168.000.002"},
        {"Opcions", "Port", "1001"},    {"Opcions", "NoGrafics", "False"}, {"Opcions", "Unitats", "Metric"},
        {"Opcions", "DadesServ", "True"},
        // written only by the cycle, or never
        {"Opcions", "PosFormX", std::nullopt}, {"Opcions", "PosFormY", std::nullopt},
        {"Opcions", "BackgroundColor", std::nullopt}, {"Administrar", "Administrar", std::nullopt},
        {"Depurar", "Depurar", std::nullopt},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(Stored(k.section, k.key), k.value);
    }
    // The thresholds are written back in their reading order.
    const std::string bytes = StoredBytes(settingsPath);
    EXPECT_NE(bytes.find("[MaxMin]\nMaxPneu=100\nMinPneu=80\nMaxMotor=100\nMinMotor=90\nMaxPress=220\n"
                         "MinPress=180\nMaxFrens=600\nMinFrens=300\n"),
              std::string::npos)
        << bytes;

    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label1), "rFactor NO CARGADO");
    EXPECT_EQ(Text(Ctl::Label15), "");
}

TEST_F(StartupTest, StoredValuesAreAppliedAndWrittenBackInTheirReadForm) {
    const struct {
        std::string opcions;  // lines of section Opcions
        MenuItem checked;
        MenuItem unchecked;
        const char* key;
        std::string stored;  // the key's value after start-up
    } cases[] = {
        {"ScanTime=1000", MenuItem::TS_1000, MenuItem::TS_500, "ScanTime", "1000"},
        {"Idioma=English", MenuItem::English, MenuItem::Espanol, "Idioma", "English"},
        {"Idioma=Francais", MenuItem::Francais, MenuItem::Espanol, "Idioma", "Francais"},
        // an edited file: a value none of the eight languages stores
        {"Idioma=english", MenuItem::Espanol, MenuItem::English, "Idioma", "Español"},
        {"Unitats=Imperial", MenuItem::Imperial, MenuItem::Metrico, "Unitats", "Imperial"},
        {"Unitats=imperial", MenuItem::Metrico, MenuItem::Imperial, "Unitats", "Metric"},
        {"NoGrafics=-1", MenuItem::Metrico, MenuItem::Graficos, "NoGrafics", "True"},
        {"NoGrafics=TRUE", MenuItem::Metrico, MenuItem::Graficos, "NoGrafics", "True"},
        {"DadesServ=0", MenuItem::Cap, MenuItem::VeureDadesServidor, "DadesServ", "False"},
        {"TipusConexio=2\nIP=10.0.0.1", MenuItem::Client, MenuItem::Cap, "IP", "192.168.000.002"},
        {"TipusConexio=1\nPort=2002abc", MenuItem::Servidor, MenuItem::Cap, "Port", "2002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opcions);
        StoreSettings("[Opcions]\n" + c.opcions + "\n");
        ASSERT_TRUE(Start());
        EXPECT_TRUE(Checked(c.checked));
        EXPECT_FALSE(Checked(c.unchecked));
        EXPECT_EQ(Stored("Opcions", c.key), c.stored);
    }
}

TEST_F(StartupTest, AWindowsSettingsFileIsReadAndWrittenInItsOwnCodePage) {
    StoreSettings("; from the Windows program\r\n[Opcions]\r\nIdioma=Catal\xE0\r\nScanTime=150\r\n");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Checked(MenuItem::Catala));
    EXPECT_EQ(Text(Ctl::Label31), "Temps volta");
    const std::string bytes = StoredBytes(settingsPath);
    EXPECT_EQ(bytes.rfind("; from the Windows program\r\n[Opcions]\r\nIdioma=Catal\xE0\r\nScanTime=150\r\n", 0), 0u)
        << bytes;
    EXPECT_NE(bytes.find("Unitats=Metric\r\n"), std::string::npos) << bytes;
}

TEST_F(StartupTest, ASettingsFileThatCannotBeWrittenLeavesTheValuesInMemory) {
    const std::filesystem::path unreachable = folder / "missing folder" / "rFactor Telvane.ini";
    AppOptions options;
    options.settingsPath = unreachable;
    options.programFolder = programFolder;
    options.quit = [] {};
    options.clock = &clock;
    app = std::make_unique<TelvaneApp>(std::move(options));
    ASSERT_TRUE(app->Main());
    EXPECT_TRUE(app->mainWindow().isVisible());
    Click(MenuItem::English);
    Click(MenuItem::TS_50);
    EXPECT_TRUE(Checked(MenuItem::English));
    EXPECT_EQ(app->timer1().interval(), 50);
    EXPECT_FALSE(std::filesystem::exists(unreachable));
}

TEST_F(StartupTest, TheStoredIntervalReachesTheTimerAndItsMenuItem) {
    constexpr MenuItem kItems[] = {MenuItem::TS_10, MenuItem::TS_50, MenuItem::TS_150, MenuItem::TS_500,
                                   MenuItem::TS_1000};
    const struct {
        const char* stored;
        std::optional<MenuItem> item;
        bool active;
        int interval;
    } cases[] = {
        {"1000", MenuItem::TS_1000, true, 1000},
        {"10", MenuItem::TS_10, true, 10},
        {"250ms", std::nullopt, true, 250},
        // stopped until an interval item is chosen
        {"0", std::nullopt, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreSettings(std::string("[Opcions]\nScanTime=") + c.stored + "\n");
        ASSERT_TRUE(Start());
        for (MenuItem item : kItems) EXPECT_EQ(Checked(item), item == c.item);
        EXPECT_EQ(app->timer1().isActive(), c.active);
        if (c.active) {
            EXPECT_EQ(app->timer1().interval(), c.interval);
        }
    }
}

TEST_F(StartupTest, TheRunningTimerDrivesTheCycle) {
    StoreSettings("[Opcions]\nScanTime=10\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(Text(Ctl::Label1), "Escaneando...");
    // Nothing but the timer runs the cycle here.
    EXPECT_TRUE(WaitFor([&] { return Text(Ctl::Label1) == "rFactor NO CARGADO"; }));
}

TEST_F(StartupTest, AValueThatCannotBeConvertedStopsStartUpWithoutAWindow) {
    const struct {
        std::string file;
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"[Opcions]\nScanTime=40000\n", "Opcions", "ScanTime", "40000"},
        {"[Opcions]\nNoGrafics=yes\n", "Opcions", "NoGrafics", "yes"},
        {"[Opcions]\nPosFormX=3000000000\n", "Opcions", "PosFormX", "3000000000"},
        {"[MaxMin]\nMinFrens=-40000\n", "MaxMin", "MinFrens", "-40000"},
        {"[Administrar]\nAdministrar=sometimes\n", "Administrar", "Administrar", "sometimes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Debug mode asked for too, but read only after the failing key.
        const std::string bytes = c.file + "[Depurar]\nDepurar=1\n";
        StoreSettings(bytes);
        Make();
        EXPECT_FALSE(app->Main());

        const std::string& error = app->startupError();
        for (const std::string& part :
             {settingsPath.string(), "[" + std::string(c.section) + "]", std::string(c.key),
              "\"" + std::string(c.value) + "\""}) {
            EXPECT_NE(error.find(part), std::string::npos) << error << " lacks " << part;
        }
        EXPECT_FALSE(app->mainWindow().isVisible());
        EXPECT_FALSE(app->debugWindow().isVisible());
        EXPECT_EQ(app->adminWindow(), nullptr);
        EXPECT_FALSE(app->timer1().isActive());
        EXPECT_EQ(StoredBytes(settingsPath), bytes);
        EXPECT_EQ(quitCalls, 0);
    }
}

// Notes the order in which top-level windows are shown.
class ShowOrder : public QObject {
public:
    ShowOrder() { qApp->installEventFilter(this); }
    ~ShowOrder() override { qApp->removeEventFilter(this); }
    std::vector<std::string> windows;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            windows.push_back(watched->objectName().toStdString());
        }
        return false;
    }
};

TEST_F(StartupTest, AdministrationAndDebugWindowsFollowTheMainWindowWhenAskedFor) {
    StoreSettings("[Administrar]\nAdministrar=True\n[Depurar]\nDepurar=1\n");
    ShowOrder order;
    ASSERT_TRUE(Start());
    EXPECT_EQ(order.windows, (std::vector<std::string>{"rFactor_Telvane_Form", "Admin", "Depuracio"}));
    ASSERT_NE(app->adminWindow(), nullptr);
    EXPECT_TRUE(app->adminWindow()->isVisible());
    EXPECT_TRUE(app->debugWindow().isVisible());
    EXPECT_EQ(app->adminMode(), 0);
    // Neither section is ever written.
    EXPECT_EQ(Stored("Administrar", "Administrar"), "True");
    EXPECT_EQ(Stored("Depurar", "Depurar"), "1");
}

TEST_F(StartupTest, BackgroundColourIsStoredBlueGreenRed) {
    const struct {
        const char* stored;
        QColor shown;
    } cases[] = {{"16711680", QColor(0, 0, 255)}, {"255", QColor(255, 0, 0)}, {"-5", QColor(0, 0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreSettings(std::string("[Opcions]\nBackgroundColor=") + c.stored + "\n");
        ASSERT_TRUE(Start());
        for (int bar = 1; bar <= 4; ++bar) {
            EXPECT_EQ(app->mainWindow().progressBar(bar)->backgroundColor(), c.shown);
            EXPECT_EQ(app->mainWindow().progressBar(bar)->textBackgroundColor(), c.shown);
        }
        EXPECT_EQ(Stored("Opcions", "BackgroundColor"), c.stored);
    }
}

TEST_F(StartupTest, ClosingTheMainWindowEndsTheProgramKeepingOnlyItsPosition) {
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "Salir" : "close box");
        quitCalls = 0;
        ASSERT_TRUE(Start());
        // Moved, then closed before the position settled: the new position is kept.
        MainWindow& window = app->mainWindow();
        window.move(window.pos() + QPoint(3, 2));
        app->Timer1_Tick();
        const std::int32_t left = window.leftTwips();
        const std::int32_t top = window.topTwips();
        HandEdit("Opcions", "PosFormX", "unchanged");
        HandEdit("Opcions", "PosFormY", "unchanged");
        const std::string before = StoredBytes(settingsPath);
        if (fromMenu) {
            Click(MenuItem::Salir);
        } else {
            window.close();
        }
        EXPECT_EQ(quitCalls, 1);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(Stored("Opcions", "PosFormX"), std::to_string(left));
        EXPECT_EQ(Stored("Opcions", "PosFormY"), std::to_string(top));
        HandEdit("Opcions", "PosFormX", "unchanged");
        HandEdit("Opcions", "PosFormY", "unchanged");
        EXPECT_EQ(StoredBytes(settingsPath), before) << "nothing but the position is written";
    }
}

}  // namespace
}  // namespace telvane::testing
