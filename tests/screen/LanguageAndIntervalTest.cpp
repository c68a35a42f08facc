// The language and refresh-interval items of the running program: captions, check
// marks, the status line, the timer and the settings file.
#include "tests/support/AppFixture.h"

#include <QApplication>
#include <QDialog>

#include "screen/ui/LanguageTable.h"

namespace telvane::testing {
namespace {

using LanguageMenuTest = AppFixture;


// Every caption that Canvia_Idioma writes, as the window shows it now.
std::vector<std::string> StepThreeCaptions(TelvaneApp& app) {
    std::vector<std::string> captions;
    // These controls and the menu items below are read in the same order in which ExpectedCaptions
    // lists the texts, 11 controls and then 13 menu items, because the two vectors are compared
    // position by position.
    for (Ctl control : {Ctl::Label31, Ctl::Label29, Ctl::Label33, Ctl::Label19, Ctl::Label20, Ctl::Command1_1,
                        Ctl::Command1_2, Ctl::Command1_4, Ctl::Command1_5, Ctl::Command1_6, Ctl::Command1_7}) {
        captions.push_back(app.surface().text(control));
    }
    for (MenuItem item : {MenuItem::Archivo, MenuItem::Salir, MenuItem::Opciones, MenuItem::TempsRefresc,
                          MenuItem::AcercaDe, MenuItem::Conexio, MenuItem::Cap, MenuItem::Servidor, MenuItem::Client,
                          MenuItem::Graficos, MenuItem::Metrico, MenuItem::Imperial,
                          MenuItem::VeureDadesServidor}) {
        // The action's raw text also carries the access-key mark, which the language table's texts
        // lack, so it has to go through ShownCaption before the two can be compared.
        captions.push_back(ShownCaption(app.mainWindow().menuAction(item)->text()));
    }
    return captions;
}

// Entry n here belongs to entry n of StepThreeCaptions: Label31 is matched with LabelLapTimes,
// Command1_1 with ButtonLimiter, Archivo with MenuFile. A caption added to one list must be added
// to the other at the same place.
std::vector<std::string> ExpectedCaptions(const LanguageTexts& t) {
    return {t.LabelLapTimes,  t.LabelLap,          t.LabelFuelLastLap, t.LabelWater,    t.LabelOil,
            t.ButtonLimiter,  t.ButtonPits,        t.ButtonTc,         t.ButtonAbs,     t.ButtonIgnition,
            t.ButtonEngine,   t.MenuFile,          t.MenuExit,         t.MenuOptions,   t.MenuScanTime,
            t.MenuAbout,      t.MenuConnection,    t.MenuConnectionNone, t.MenuServer,  t.MenuClient,
            t.MenuGraphics,   t.MenuMetric,        t.MenuImperial,     t.MenuShowServerData};
}

TEST_F(LanguageMenuTest, EachLanguageItemAppliesItsLanguageAndStoresItsValue) {
    // The program starts in Spanish when no language is stored, and choosing the current language
    // does nothing. Español therefore comes last, after Italiano, so that each click in the loop
    // is a real change. The stored value and the item's caption are separate columns because they
    // can differ, as "Francais" and "Français" do.
    const struct {
        MenuItem item;
        const char* stored;
        const char* itemCaption;
        const char* lapTimes;
        const char* menuFile;
        const char* metric;
        const char* scanning;
        const char* notRunning;
    } cases[] = {
        {MenuItem::Catala, "Català", "Català", "Temps volta", "Arxiu", "Mètric", "Escanejant...", "rFactor NO CARREGAT"},
        {MenuItem::Asturianu, "Asturianu", "Asturianu", "Tiempus revolada", "Archivu", "Metricu", "Escaneando...",
         "rFactor NO CARGADO"},
        {MenuItem::English, "English", "English", "Lap Times", "File", "Metric", "Scanning...",
         "rFactor NOT RUNNING"},
        {MenuItem::Francais, "Francais", "Français", "Temps au tour", "Fichier", "Métrique ", "Recherche...",
         "rFactor NON LANCE"},
        {MenuItem::Deutsch, "Deutsch", "Deutsch", "Rundenzeiten", "Datei", "Metrisch ", "Datenabfrage...",
         "rFactor NICHT GESTARTET"},
        {MenuItem::Dutch, "Dutch", "Dutch", "Rondetijden", "Bestand", "Metric", "Informatie opvragen...",
         "rFactor NIET GESTART"},
        {MenuItem::Italiano, "Italiano", "Italiano", "Tempi sul giro", "File", "Metrico", "Scansione...",
         "rFactor NON IN ESECUZ."},
        {MenuItem::Espanol, "Español", "Español", "Tiempos vuelta", "Archivo", "Metrico", "Escaneando...",
         "rFactor NO CARGADO"},
    };
    ASSERT_TRUE(Start());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        app->Timer1_Tick();  // the status line leaves TextScanning
        Click(c.item);

        // Walks the whole item table, so a check mark left on the previous language fails as
        // surely as one missing from the new one.
        for (const LanguageItem& language : kLanguageItems) EXPECT_EQ(Checked(language.item), language.item == c.item);
        EXPECT_EQ(Stored("Opcions", "Idioma"), c.stored);
        EXPECT_EQ(Caption(c.item), c.itemCaption);
        EXPECT_EQ(Text(Ctl::Label31), c.lapTimes);
        EXPECT_EQ(Caption(MenuItem::Archivo), c.menuFile);
        EXPECT_EQ(Caption(MenuItem::Metrico), c.metric);
        EXPECT_EQ(Text(Ctl::Label1), c.scanning);
        // The literals above pin a few texts independently of the table; this compares all 24
        // captions with the table row found by the stored value, which catches a control that the
        // change skipped.
        EXPECT_EQ(StepThreeCaptions(*app), ExpectedCaptions(*FindLanguage(c.stored)));
        // The interval captions never change.
        EXPECT_EQ(Caption(MenuItem::TS_150), "150 ms");

        // The next tick must take its status text from the new language too, not only the captions
        // written at the click.
        app->Timer1_Tick();
        EXPECT_EQ(Text(Ctl::Label1), c.notRunning);
    }
}

TEST_F(LanguageMenuTest, ChoosingTheCurrentLanguageChangesNothing) {
    StoreSettings("[Opcions]\nIdioma=English\n");
    ASSERT_TRUE(Start());
    // Moves the status line on to the not-running text, so a language applied again would show by
    // bringing the scanning text back.
    app->Timer1_Tick();
    // A marker no language contains: applying English again would overwrite it with "Lap Times".
    app->surface().setText(Ctl::Label31, "untouched");
    // The file now disagrees with the running language, so a click that stored English again would
    // change the bytes compared at the end.
    HandEdit("Opcions", "Idioma", "Dutch");
    const std::string before = StoredBytes(settingsPath);

    Click(MenuItem::English);

    EXPECT_EQ(Text(Ctl::Label31), "untouched");
    EXPECT_EQ(Text(Ctl::Label1), "rFactor NOT RUNNING");
    EXPECT_TRUE(Checked(MenuItem::English));
    EXPECT_EQ(StoredBytes(settingsPath), before);
}

TEST_F(LanguageMenuTest, AnOpenAboutWindowKeepsTheLanguageItOpenedWith) {
    ASSERT_TRUE(Start());
    // Looks the dialogs up afresh on each call and counts just the visible ones, so a closed
    // dialog that is still a child of the main window does not count as open.
    const auto aboutWindows = [this] {
        std::vector<QDialog*> open;
        for (QDialog* d : app->mainWindow().findChildren<QDialog*>("About_rFactor_Telvane")) {
            if (d->isVisible()) open.push_back(d);
        }
        return open;
    };
    Click(MenuItem::AcercaDe);
    // The second click must not add a second window while the first is open.
    Click(MenuItem::AcercaDe);
    ASSERT_EQ(aboutWindows().size(), 1u);
    EXPECT_EQ(aboutWindows().front()->windowTitle().toStdString(), "Acerca de rFactor Telvane");

    Click(MenuItem::English);
    EXPECT_EQ(aboutWindows().front()->windowTitle().toStdString(), "Acerca de rFactor Telvane");

    // The title follows the language only when the window is opened again, so it has to be closed
    // first.
    aboutWindows().front()->close();
    Click(MenuItem::AcercaDe);
    ASSERT_EQ(aboutWindows().size(), 1u);
    EXPECT_EQ(aboutWindows().front()->windowTitle().toStdString(), "About rFactor Telvane");
}

using IntervalMenuTest = AppFixture;

TEST_F(IntervalMenuTest, AnIntervalItemSetsTheTimerAndIsStored) {
    // 500 is also the timer's design interval, so it comes last, after 1000, where its check
    // cannot pass on the value the timer started with.
    const struct {
        MenuItem item;
        int milliseconds;
    } cases[] = {{MenuItem::TS_10, 10},
                 {MenuItem::TS_50, 50},
                 {MenuItem::TS_150, 150},
                 {MenuItem::TS_1000, 1000},
                 {MenuItem::TS_500, 500}};
    ASSERT_TRUE(Start());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        // Each click leaves the scanning text behind; without this tick the status check of the
        // next case would pass on the old text.
        app->Timer1_Tick();
        Click(c.item);
        for (const IntervalItem& interval : kIntervalItems) EXPECT_EQ(Checked(interval.item), interval.item == c.item);
        EXPECT_EQ(Stored("Opcions", "ScanTime"), std::to_string(c.milliseconds));
        EXPECT_TRUE(app->timer1().isActive());
        EXPECT_EQ(app->timer1().interval(), c.milliseconds);
        EXPECT_EQ(Text(Ctl::Label1), "Escaneando...");
    }
}

// Unlike a language, an interval that is already current is applied in full: the hand-edited 999
// is replaced by 150 and the status line returns to scanning.
TEST_F(IntervalMenuTest, TheCurrentIntervalChosenAgainIsAppliedAgain) {
    StoreSettings("[Opcions]\nScanTime=150\n");
    ASSERT_TRUE(Start());
    app->Timer1_Tick();
    HandEdit("Opcions", "ScanTime", "999");

    Click(MenuItem::TS_150);

    EXPECT_EQ(Stored("Opcions", "ScanTime"), "150");
    EXPECT_EQ(Text(Ctl::Label1), "Escaneando...");
    EXPECT_TRUE(Checked(MenuItem::TS_150));
}

TEST_F(IntervalMenuTest, AStoppedTimerRunsAgainWhenAnIntervalIsChosen) {
    // Zero means stopped here. A Qt timer started with interval 0 would instead fire whenever the
    // event loop is idle, so the value must not simply be passed on to it.
    StoreSettings("[Opcions]\nScanTime=0\n");
    ASSERT_TRUE(Start());
    EXPECT_FALSE(app->timer1().isActive());
    EXPECT_EQ(Stored("Opcions", "ScanTime"), "0");

    Click(MenuItem::TS_50);
    EXPECT_TRUE(app->timer1().isActive());
    EXPECT_EQ(app->timer1().interval(), 50);
}

TEST_F(IntervalMenuTest, ANegativeStoredIntervalIsReportedAndTheTimerKeepsItsDesignInterval) {
    // Depurar=1 is set because the failure is read from the debug line.
    StoreSettings("[Opcions]\nScanTime=-1\n[Depurar]\nDepurar=1\n");
    ASSERT_TRUE(Start());

    EXPECT_EQ(DebugLine(), ErrorLine("Canvia_Scan"));
    EXPECT_TRUE(app->timer1().isActive());
    EXPECT_EQ(app->timer1().interval(), 500);
    // No item stands for -1, so none may be checked, not even the 500 ms one whose interval the
    // timer is in fact using.
    for (const IntervalItem& interval : kIntervalItems) EXPECT_FALSE(Checked(interval.item));
    // Written before the timer refused it.
    EXPECT_EQ(Stored("Opcions", "ScanTime"), "-1");
    // The appliers after it still ran.
    EXPECT_TRUE(Checked(MenuItem::Cap));
    EXPECT_TRUE(Checked(MenuItem::Metrico));
    EXPECT_EQ(Stored("Opcions", "DadesServ"), "True");

    // The refused value does not block later choices: a valid interval reaches both the timer and
    // the file.
    Click(MenuItem::TS_1000);
    EXPECT_EQ(app->timer1().interval(), 1000);
    EXPECT_EQ(Stored("Opcions", "ScanTime"), "1000");
}

}  // namespace
}  // namespace telvane::testing
