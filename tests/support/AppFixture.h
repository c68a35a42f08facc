// The whole display program in the test's process: a TelvaneApp with its own settings
// file, program folder, tick clock and mapping name, driven through its procedures and
// menu actions and inspected through its widgets and its settings file.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPalette>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "screen/core/IniFile.h"
#include "screen/app/TelvaneApp.h"
#include "shared/NamedMapping.h"
#include "tests/support/DrivingRecord.h"
#include "tests/support/PluginUnderTest.h"
#include "tests/support/FakeTickClock.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MenuCaption.h"
#include "tests/support/TempDir.h"

namespace telvane::testing {

// The plugin's side of the mapping, in this process: publishes whole records under the
// test's mapping name.
class RecordPublisher {
public:
    bool Open() { return writer_.Create(RecordMappingName()) && writer_.Map(); }
    void Publish(const SharedTelemetryRecord& record) { std::memcpy(writer_.View(), &record, sizeof record); }
    // As when the plugin's process ends: the name goes once no reader holds it.
    void Release() { writer_.Release(); }

private:
    MappingWriter writer_;
};

inline QColor BackgroundOf(const QWidget* widget) { return widget->palette().color(QPalette::Window); }

class AppFixture : public ::testing::Test {
protected:
    AppFixture() {
        UseFreshMappingName();
        std::filesystem::create_directories(programFolder);
    }

    void StoreSettings(const std::string& iniBytes) { StoreBytes(settingsPath, iniBytes); }

    // A new application over the fixture's files; the previous one, if any, ends first.
    TelvaneApp& Make() {
        app.reset();
        AppOptions options;
        options.settingsPath = settingsPath;
        options.programFolder = programFolder;
        options.decimalSeparator = decimalSeparator;
        options.quit = [this] { ++quitCalls; };
        options.clock = &clock;
        app = std::make_unique<TelvaneApp>(std::move(options));
        return *app;
    }

    // Make and Main; false (with the reason as a test failure) when start-up stopped.
    bool Start() {
        Make();
        const bool started = app->Main();
        EXPECT_TRUE(started) << app->startupError();
        return started;
    }

    std::string Text(Ctl control) const { return app->surface().text(control); }

    struct Shown {
        Ctl control;
        std::string text;
    };
    void ExpectShown(std::initializer_list<Shown> controls) const {
        for (const Shown& c : controls) {
            EXPECT_EQ(Text(c.control), c.text) << "control number " << static_cast<int>(c.control);
        }
    }
    QAction* Action(MenuItem item) const { return app->mainWindow().menuAction(item); }
    // The item's caption as the menu shows it.
    std::string Caption(MenuItem item) const { return ShownCaption(Action(item)->text()); }
    bool Checked(MenuItem item) const { return Action(item)->isChecked(); }
    void Click(MenuItem item) const { Action(item)->trigger(); }
    QColor Background(int mainLabel) const { return BackgroundOf(app->mainWindow().label(mainLabel)); }
    std::optional<std::string> Stored(std::string_view section, std::string_view key) const {
        return IniFile(settingsPath).Read(section, key);
    }
    // An edit behind the program's back: the program writes its own value over it only
    // when it writes the key, even when that value is the one it wrote before.
    void HandEdit(std::string_view section, std::string_view key, std::string_view value) const {
        ASSERT_TRUE(IniFile(settingsPath).Write(section, key, value));
    }
    std::string DebugLine() const { return Text(Ctl::DebugLabel21); }

    TempDir folder;
    const std::filesystem::path settingsPath = folder / "rFactor Telvane.ini";
    const std::filesystem::path programFolder = folder / "program";
    FakeTickClock clock;
    char decimalSeparator = '.';
    int quitCalls = 0;
    std::unique_ptr<TelvaneApp> app;
};

// With the plugin's side of the mapping open, so that ticks find records.
class CycleFixture : public AppFixture {
protected:
    void SetUp() override { ASSERT_TRUE(publisher.Open()); }

    // Publishes the record and runs one tick.
    void TickWith(const SharedTelemetryRecord& record) {
        publisher.Publish(record);
        app->Timer1_Tick();
    }

    RecordPublisher publisher;
};

// Laps driven tick by tick: each tick 100 ms (or tickMs) and 50 m after the last, so a
// lap of ten ticks is one second and 500 m.
class LapsFixture : public CycleFixture {
protected:
    // One tick on lap `lap` with `fuel` litres.
    void Drive(std::int16_t lap, float fuel) {
        record.LapCount = lap;
        record.LapStartTime = 100.0f * lap;
        record.Fuel = fuel;
        record.CarPosition[0] += 50;
        clock.now += tickMs;
        TickWith(record);
    }

    // Lap `lap` from its line, ten ticks burning `burn` litres from `fuel`.
    void DriveLap(std::int16_t lap, float fuel, float burn) {
        for (int i = 0; i < 10; ++i) Drive(lap, fuel - burn * static_cast<float>(i) / 10.0f);
    }

    SharedTelemetryRecord record = DrivingRecord();
    std::uint32_t tickMs = 100;
};

inline std::string ErrorLine(std::string_view procedure) {
    return "rFactor_Telvane has generated an error in the module " + std::string(procedure);
}

}  // namespace telvane::testing
