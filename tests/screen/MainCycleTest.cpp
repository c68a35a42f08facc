// The tick of the running program over a real mapping: attach and detach, the readouts
// of a published record, window position saving, failures and the real-time gate.
#include "tests/support/AppFixture.h"

#include <QPushButton>
#include <QRadioButton>

#include <signal.h>

#include <chrono>
#include <map>

#include "screen/ui/AdminWindow.h"
#include "screen/ui/BarWidget.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DrivingRecord.h"

namespace telvane::testing {
namespace {

class MainCycleTest : public CycleFixture {
protected:
    static SharedTelemetryRecord Driving(std::int32_t gear = 3) {
        SharedTelemetryRecord r = DrivingRecord();
        PutName(r.DriverName, "Jos\xE9");  // as the plugin publishes it: Windows-1252
        r.Gear = gear;
        return r;
    }
};

TEST_F(MainCycleTest, WithoutAMappingTheHostIsNotRunning) {
    publisher.Release();
    ASSERT_TRUE(Start());
    for (int tick = 0; tick < 2; ++tick) {
        app->Timer1_Tick();
        EXPECT_EQ(Text(Ctl::Label1), "rFactor NO CARGADO");
        EXPECT_FALSE(app->attached());
        EXPECT_EQ(Text(Ctl::Label15), "");
        EXPECT_EQ(Text(Ctl::Label14), "");
    }
}

TEST_F(MainCycleTest, ALiveRecordIsShownWithTheRegionalDecimalSeparator) {
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        decimalSeparator = separator;
        const std::string sep(1, separator);
        ASSERT_TRUE(Start());
        TickWith(Driving());

        EXPECT_TRUE(app->attached());
        ExpectShown({
            {Ctl::Label1, "rFactor EN MARCHA"},
            {Ctl::Label14, "3"},
            {Ctl::Label2, "90"},
            {Ctl::Label13, "90"},
            {Ctl::Label17, "90"},
            {Ctl::Label18, "120"},
            {Ctl::Label24, "200kPA"},
            {Ctl::Label43, "400\u00BAC"},
            {Ctl::Label37, "16" + sep + "0"},
            {Ctl::Label16, "49" + sep + "10L"},
            {Ctl::Label22, "Mejor: 1:23" + sep + "456"},
            {Ctl::Label32, "5"},
            {Ctl::Label30, "Formula Renault"},
            {Ctl::Label28, "Monza"},
            {Ctl::Command1_3, "Pos 3 - 0:Jos\u00E9"},
            {Ctl::Label41, "Amb: 05\u00BAC"},
        });
        EXPECT_EQ(app->shownVehicleName(), "Formula Renault");
    }
}

TEST_F(MainCycleTest, APluginShutdownIsSeenOneCycleLateThenTheProgramDetaches) {
    ASSERT_TRUE(Start());
    TickWith(Driving(3));
    ASSERT_TRUE(app->attached());

    SharedTelemetryRecord shutDown = Driving(4);
    shutDown.PluginAlive = 0;
    TickWith(shutDown);
    // The test still used the copy of the cycle before; this cycle's readings show the new one.
    EXPECT_EQ(Text(Ctl::Label1), "rFactor EN MARCHA");
    EXPECT_EQ(Text(Ctl::Label14), "4");
    EXPECT_TRUE(app->attached());

    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label1), "rFactor NO CARGADO");
    EXPECT_FALSE(app->attached());

    // The mapping is still there, but says not alive: attach, copy, detach on every tick.
    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label1), "rFactor NO CARGADO");
    EXPECT_FALSE(app->attached());
    EXPECT_EQ(Text(Ctl::Label14), "4");

    publisher.Release();
    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label1), "rFactor NO CARGADO");
    EXPECT_FALSE(app->attached());

    // The plugin starts again.
    ASSERT_TRUE(publisher.Open());
    TickWith(Driving(2));
    EXPECT_EQ(Text(Ctl::Label1), "rFactor EN MARCHA");
    EXPECT_EQ(Text(Ctl::Label14), "2");
}

// Its liveness token goes with it, so the flag it left set counts for nothing; the
// readouts stay as the not-running path leaves them.
TEST_F(MainCycleTest, AWriterThatEndsWithoutClearingItsFlagIsNotRunning) {
    ASSERT_TRUE(Start());
    TickWith(Driving(5));
    publisher.Release();
    for (int tick = 0; tick < 2; ++tick) {
        app->Timer1_Tick();
        EXPECT_EQ(Text(Ctl::Label1), app->texts().TextNotRunning);
        EXPECT_EQ(Text(Ctl::Label14), "5");
        EXPECT_FALSE(app->attached());
    }
}

TEST_F(MainCycleTest, AMappingLeftBehindByADeadProcessIsNotRunning) {
    publisher.Release();
    ChildProcess plugin;
    const std::string name = RecordMappingName();
    // The child publishes a live record and dies without letting go of anything.
    ASSERT_TRUE(plugin.ForkHolding([&name] {
        auto* writer = new MappingWriter;  // never released
        if (!writer->Create(name) || !writer->Map()) return false;
        const SharedTelemetryRecord record = DrivingRecord();
        std::memcpy(writer->View(), &record, sizeof record);
        return true;
    }));
    {
        MappingReader probe;
        ASSERT_TRUE(probe.Open(name));  // there while its holder lives
    }
    plugin.Signal(SIGKILL);
    ChildEnd end;
    ASSERT_TRUE(plugin.WaitFor(std::chrono::milliseconds(10000), end));

    ASSERT_TRUE(Start());
    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label1), "rFactor NO CARGADO");
    EXPECT_FALSE(app->attached());
    EXPECT_EQ(Text(Ctl::Label14), "");
}

TEST_F(MainCycleTest, AMovedWindowIsSavedOnceItHasSettled) {
    StoreSettings("[Opcions]\nPosFormX=1500\nPosFormY=900\n");
    ASSERT_TRUE(Start());
    MainWindow& window = app->mainWindow();
    ASSERT_EQ(window.leftTwips(), 1500);
    ASSERT_EQ(window.topTwips(), 900);

    const std::string still = StoredBytes(settingsPath);
    app->Timer1_Tick();
    EXPECT_EQ(StoredBytes(settingsPath), still);

    // A drag: a step per tick, nothing written while the window moves.
    for (int step = 1; step <= 5; ++step) {
        window.move(window.pos() - QPoint(1, 1));  // 15 twips at 96 dots per inch
        clock.now += 10;
        app->Timer1_Tick();
        EXPECT_EQ(StoredBytes(settingsPath), still) << "step " << step;
    }
    const std::int32_t left = window.leftTwips();
    const std::int32_t top = window.topTwips();
    ASSERT_LT(left, 1500);
    ASSERT_LT(top, 900);

    clock.now += WindowPositionSaver::kSettleMs - 1;
    app->Timer1_Tick();
    EXPECT_EQ(StoredBytes(settingsPath), still);
    clock.now += 1;
    app->Timer1_Tick();
    EXPECT_EQ(Stored("Opcions", "PosFormX"), std::to_string(left));
    EXPECT_EQ(Stored("Opcions", "PosFormY"), std::to_string(top));

    // Written once: a hand edit made since stays.
    HandEdit("Opcions", "PosFormX", "1");
    clock.now += 1000;
    app->Timer1_Tick();
    EXPECT_EQ(Stored("Opcions", "PosFormX"), "1");
}

TEST_F(MainCycleTest, AStoredPositionOffTheDesktopStartsAtTheCornerAndIsNotRewritten) {
    StoreSettings("[Opcions]\nPosFormX=9000000\nPosFormY=-300\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->mainWindow().leftTwips(), 0);
    EXPECT_EQ(app->mainWindow().topTwips(), 0);
    app->Timer1_Tick();
    EXPECT_EQ(Stored("Opcions", "PosFormX"), "9000000");
    EXPECT_EQ(Stored("Opcions", "PosFormY"), "-300");
}

TEST_F(MainCycleTest, AFailingCycleIsReportedAndTheNextOneStartsAfresh) {
    StoreSettings("[Depurar]\nDepurar=1\n");
    ASSERT_TRUE(Start());
    TickWith(Driving(3));
    EXPECT_EQ(DebugLine(), "");

    SharedTelemetryRecord bad = Driving(40000);
    bad.WaterTemp = 50;
    bad.EngineRpm = 3000;
    TickWith(bad);
    EXPECT_EQ(DebugLine(), ErrorLine("Lectures"));
    EXPECT_EQ(Text(Ctl::Label1), "rFactor EN MARCHA");
    // Ended before the first control.
    EXPECT_EQ(Text(Ctl::Label14), "3");
    EXPECT_EQ(Text(Ctl::Label17), "90");
    EXPECT_EQ(Text(Ctl::ProgressBar3), "7200");

    TickWith(Driving(2));
    EXPECT_EQ(Text(Ctl::Label14), "2");
    EXPECT_EQ(Text(Ctl::ProgressBar3), "7200");
}

TEST_F(MainCycleTest, DebugLinesShowTheRecordAndTheTimeTheCycleTook) {
    StoreSettings("[Depurar]\nDepurar=1\n");
    ASSERT_TRUE(Start());
    clock.step = 7;  // from the tick taken before Lectures to the one at its end
    TickWith(Driving());
    ExpectShown({
        {Ctl::DebugLabel1, "Ultima Volta: 125.5"}, {Ctl::DebugLabel3, "Benzina: 49.1"},
        {Ctl::DebugLabel5, "Numero Volta: 5"},     {Ctl::DebugLabel6, "Contacte: 1"},
        {Ctl::DebugLabel7, "."},                   {Ctl::DebugLabel20, "7"},
    });
    EXPECT_EQ(DebugLine(), "");
}

// A simulator that is paused publishes nothing: the record stands still, and a cycle on
// it may be left out, but what a menu changes in the meantime shows on the next tick.
TEST_F(MainCycleTest, WhileTheRecordStandsStillAChangedSettingShowsOnTheNextTick) {
    ASSERT_TRUE(Start());
    const SharedTelemetryRecord paused = Driving();
    TickWith(paused);
    TickWith(paused);
    ASSERT_EQ(Text(Ctl::Label22), "Mejor: 1:23.456");
    ASSERT_EQ(Text(Ctl::Label43), "400\u00BAC");

    Click(MenuItem::English);
    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label22), "Best: 1:23.456");

    Click(MenuItem::Imperial);
    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label43), "752\u00BAF");
    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label43), "752\u00BAF");

    SharedTelemetryRecord moving = paused;
    moving.Gear = 4;
    TickWith(moving);
    EXPECT_EQ(Text(Ctl::Label14), "4");
}

// Everything the readings may change on the main window, by control name.
std::map<std::string, std::string> WindowState(const MainWindow& window) {
    std::map<std::string, std::string> state;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        state[label->objectName().toStdString()] =
            label->text().toStdString() + " on " + BackgroundOf(label).name().toStdString();
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        state[button->objectName().toStdString()] =
            button->text().toStdString() + (button->isEnabled() ? " lit" : " dark");
    }
    for (const BarWidget* bar : window.findChildren<BarWidget*>()) {
        state[bar->objectName().toStdString()] = bar->text().toStdString() + " at " +
                                                 std::to_string(bar->value()) + " of " +
                                                 std::to_string(bar->maximum());
    }
    for (int n = 1; n <= 4; ++n) state["Shape" + std::to_string(n)] = window.shape(n)->isHidden() ? "hidden" : "shown";
    return state;
}

std::vector<std::string> ChangedControls(const std::map<std::string, std::string>& before,
                                         const std::map<std::string, std::string>& after) {
    std::vector<std::string> changed;
    for (const auto& [name, value] : after) {
        if (before.at(name) != value) changed.push_back(name);
    }
    return changed;
}

TEST_F(MainCycleTest, OutOfRealTimeTheAdminModeDecidesHowFarTheCycleRuns) {
    StoreSettings("[Administrar]\nAdministrar=1\n");
    ASSERT_TRUE(Start());
    ASSERT_NE(app->adminWindow(), nullptr);
    const auto choose = [this](int option) {
        auto* button = app->adminWindow()->findChild<QRadioButton*>(QStringLiteral("Option1_%1").arg(option));
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_EQ(app->adminMode(), option);
    };
    TickWith(Driving(3));
    const auto before = WindowState(app->mainWindow());

    SharedTelemetryRecord garage = Driving(5);
    garage.InRealtime = 0;
    garage.EngineRpm = 3000;
    garage.ThrottlePedal = 0.2f;
    garage.BrakePedal = 0.3f;
    garage.WaterTemp = 95;
    garage.Fuel = 40;
    TickWith(garage);
    // Engine and ignition lights, the RPM text and the pedal percentages only.
    EXPECT_EQ(ChangedControls(before, WindowState(app->mainWindow())),
              (std::vector<std::string>{"Command1_6", "Label35", "Label36", "ProgressBar3"}));
    EXPECT_EQ(Text(Ctl::ProgressBar3), "3000");
    EXPECT_FALSE(app->mainWindow().command1(6)->isEnabled());

    for (const int option : {1, 2}) {
        SCOPED_TRACE(option);
        choose(option);
        garage.Gear = 4 + option;
        TickWith(garage);
        EXPECT_EQ(Text(Ctl::Label14), std::to_string(4 + option));
        EXPECT_EQ(Text(Ctl::Label17), "95");
    }

    choose(0);
    garage.Gear = 1;
    TickWith(garage);
    EXPECT_EQ(Text(Ctl::Label14), "6");
}

}  // namespace
}  // namespace telvane::testing
