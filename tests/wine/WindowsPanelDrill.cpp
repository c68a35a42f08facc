// The Windows panel as a racer uses it, under wine64: the cross-built host simulator
// loads the x86_64 plugin and publishes; TelvaneScreen.exe in the same prefix shows the
// car and relays it; this machine's own panel (an application object in this process)
// is its client on 127.0.0.1, and Linux's chromium opens its dashboard and the history
// pages of the laps it keeps in its session file. The simulator crashes and comes back;
// the settings file is made beside the .exe on a first run, and a folder that cannot be
// written is reported while the panel runs on.
//
// Run by scripts/test-windows with
//   TELVANE_WINDOWS_BUILD  the x86_64 cross build (TelvaneHostSim.exe, the plugin, the
//                          Wine prefix its tests booted)
//   TELVANE_WINDOWS_PANEL  the deploy folder of TelvaneScreen.exe
#include <gtest/gtest.h>

#include <QTcpSocket>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen/core/IniFile.h"
#include "screen/history/SessionReader.h"
#include "screen/net/FrameAssembler.h"
#include "screen/readings/TelemetryFrame.h"
#include "screen/ui/LanguageTable.h"
#include "tests/support/RelayFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tests/wine/DashboardSnapshot.h"
#include "tests/wine/WineProgram.h"

namespace telvane::testing {
namespace {

namespace fs = std::filesystem;

// Wine starts a program in a few seconds once its prefix is booted.
constexpr int kWineStartMs = 60000;

// What the host simulator sends, in UTF-8: the player's name and the circuit's, both with
// letters that Windows-1252 holds and the panel converts, and its vehicle types.
constexpr char kPlayer[] = "José Ñúñez";
constexpr char kTrack[] = "Autódromo Sierra Verde";

bool IsHostVehicle(const std::string& name) {
    return name == "Formula Telvane F3" || name == "GT Telvane RS" || name == "Prototipo Telvane P2";
}

// Whether something listens on 127.0.0.1:`port`.
bool Accepts(std::uint16_t port) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    return socket.waitForConnected(1000);
}

// What a client reads from a server: the newest complete frame, as a Reading.
struct ServerFrame {
    Reading reading;
    std::string status;
};

// Connects to the server on 127.0.0.1:`port`, reads until a frame with all its fields
// has arrived, and disconnects, so the server listens for the next client again.
std::optional<ServerFrame> ReadOneFrame(std::uint16_t port) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!WaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 10000)) return std::nullopt;
    FrameAssembler assembler;
    std::optional<ServerFrame> frame;
    WaitFor(
        [&] {
            const QByteArray bytes = socket.readAll();
            assembler.Append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
            const FrameAssembler::Taken taken = assembler.TakeNewestBody();
            if (!taken.body) return false;
            const FrameSlots fields = SplitFrameBody(*taken.body);
            if (fields.count != kFrameFieldCount || fields.texts[0].empty()) return false;  // not running yet
            ServerFrame parsed;
            std::int16_t caption = 0;
            ReadFrameFields(fields, parsed.reading, caption);
            parsed.status = FrameStatus(fields);
            frame = parsed;
            return true;
        },
        15000);
    socket.disconnectFromHost();
    return frame;
}

class WindowsPanel : public RelayFixture {
protected:
    void SetUp() override {
        build_ = FromEnvironment("TELVANE_WINDOWS_BUILD");
        const fs::path deployed = FromEnvironment("TELVANE_WINDOWS_PANEL");
        if (build_.empty() || deployed.empty()) GTEST_SKIP() << "no Windows build named";
        setenv("WINEPREFIX", (build_ / "wineprefix").c_str(), 1);
        // A copy of the deploy folder of the test's own: the settings file lives beside the .exe.
        panel_ = folder / "TelvaneScreen";
        fs::copy(deployed, panel_, fs::copy_options::recursive);
    }

    fs::path SettingsBesideTheExe() const { return panel_ / "rFactor Telvane.ini"; }

    // No relay; the dashboard on 127.0.0.1 and the test's port.
    void WriteDashboardSettings() {
        WriteScreenSettings(SettingsBesideTheExe(), {.Language = "English", .ScanTime = 50});
        const std::string webPort = std::to_string(port);
        const IniEntry web[] = {{"PanellWeb", "True"}, {"PortWeb", webPort}, {"IPWeb", "127.0.0.1"}};
        ASSERT_TRUE(IniFile(SettingsBesideTheExe()).Write("Opcions", web));
    }

    void StartWindowsHost(const std::string& speedup = "2") {
        windowsHost_ = StartUnderWine(build_ / "bin" / "TelvaneHostSim.exe", {"--speedup", speedup});
        ASSERT_TRUE(windowsHost_->started());
    }

    std::unique_ptr<ChildProcess> StartWindowsPanel(std::vector<std::string> arguments = {}) {
        arguments.insert(arguments.end(), {"--listen", "127.0.0.1"});
        return StartUnderWine(panel_ / "TelvaneScreen.exe", arguments);
    }

    fs::path SessionFileBesideTheExe() const { return panel_ / "Telvane sessions.db"; }

    // Until the session file beside the .exe holds a complete lap with its trace: its laps
    // then, false when none came.
    bool WaitForATracedLap(ChildProcess& panel, std::vector<StoredLap>& laps, std::string& track,
                           std::string& vehicle);

    fs::path build_;
    fs::path panel_;
    std::unique_ptr<ChildProcess> windowsHost_;
};

TEST_F(WindowsPanel, RelaysTheCarOfTheSimulatorOnItsPcAndTellsItsCrash) {
    const LanguageTexts& english = *FindLanguage("English");
    StartWindowsHost();
    WriteScreenSettings(SettingsBesideTheExe(), {.Language = "English", .ScanTime = 50, .Mode = 1, .Port = port});
    auto panel = StartWindowsPanel();
    ASSERT_TRUE(panel->started());

    // What the Windows panel sends: its own readings of the record in its prefix.
    std::optional<ServerFrame> frame;
    ASSERT_TRUE(WaitFor([&] { return (frame = ReadOneFrame(port)).has_value() && !frame->reading.VehicleName.empty(); },
                        kWineStartMs))
        << panel->errorOutput() << windowsHost_->errorOutput();
    EXPECT_EQ(frame->status, english.TextRunning);
    EXPECT_TRUE(IsHostVehicle(frame->reading.VehicleName)) << frame->reading.VehicleName;
    EXPECT_FALSE(frame->reading.TrackName.empty());
    EXPECT_FALSE(frame->reading.DriverName.empty());

    // This PC's panel as its client shows the same car.
    auto client = StartApp("client", {.Language = "English", .Mode = 2});
    ASSERT_TRUE(WaitFor([&] { return client->text(Ctl::Label1) == english.TextRunning; }, 15000));
    EXPECT_TRUE(WaitFor([&] { return client->text(Ctl::Label28).find(frame->reading.VehicleName) != std::string::npos ||
                                     client->text(Ctl::Label30).find(frame->reading.VehicleName) != std::string::npos; },
                        15000))
        << client->text(Ctl::Label28) << " / " << client->text(Ctl::Label30);

    // The simulator crashes: its plugin never clears the flag.
    windowsHost_->Kill();
    EXPECT_TRUE(WaitFor([&] { return client->text(Ctl::Label1) == english.TextNotRunning; }, 15000));

    // It comes back: both panels follow.
    StartWindowsHost();
    EXPECT_TRUE(WaitFor([&] { return client->text(Ctl::Label1) == english.TextRunning; }, kWineStartMs))
        << windowsHost_->errorOutput();
}

TEST_F(WindowsPanel, LinuxChromiumShowsTheCarOnItsDashboardAndTellsTheSimulatorsCrash) {
    const LanguageTexts& english = *FindLanguage("English");
    StartWindowsHost();
    WriteDashboardSettings();
    auto panel = StartWindowsPanel();
    ASSERT_TRUE(panel->started());
    ASSERT_TRUE(WaitFor([&] { return Accepts(port); }, kWineStartMs)) << panel->errorOutput();

    // The car as the Windows panel shows it: the texts it made of the simulator's record,
    // once the car has left the garage (a live page before that names no car yet).
    std::string error;
    std::optional<DashboardSnapshot> first;
    ASSERT_TRUE(WaitFor(
        [&] {
            first = LoadDashboard(port, "live", error);
            return first && !first->Text("vehicle").empty();
        },
        kWineStartMs))
        << error << panel->errorOutput() << windowsHost_->errorOutput();
    EXPECT_EQ(first->Text("status"), english.TextRunning);
    EXPECT_EQ(first->banner, "");
    EXPECT_TRUE(IsHostVehicle(first->Text("vehicle"))) << first->Text("vehicle");
    EXPECT_EQ(first->Text("track"), kTrack);
    EXPECT_TRUE(first->Text("position").starts_with("Pos ")) << first->Text("position");
    EXPECT_TRUE(first->Text("position").ends_with(std::string(":") + kPlayer)) << first->Text("position");

    // A later load shows a later message of the moving car: its engine speed differs.
    std::optional<DashboardSnapshot> later;
    EXPECT_TRUE(WaitFor(
        [&] {
            later = LoadDashboard(port, "live", error);
            return later && later->Text("rpm") != first->Text("rpm");
        },
        kWineStartMs))
        << error << "engine speed stays " << first->Text("rpm");
    if (later) {
        EXPECT_GT(later->seq, first->seq);
    }

    // The simulator crashes: its plugin never clears the flag.
    windowsHost_->Kill();
    const std::optional<DashboardSnapshot> stopped = LoadDashboard(port, "stopped", error);
    ASSERT_TRUE(stopped) << error;
    EXPECT_EQ(stopped->banner, english.TextNotRunning);
    EXPECT_EQ(stopped->Text("status"), english.TextNotRunning);
    EXPECT_TRUE(panel->running());
}

// The laps the Windows panel has kept in its session file beside the .exe, read by this
// machine's own reader from a copy of the file and its write-ahead log: the panel goes on
// writing, and SQLite's locks do not reach across Wine.
std::vector<StoredLap> LapsKeptIn(const fs::path& file, std::string& track, std::string& vehicle) {
    TempDir copy;
    const fs::path db = copy.path() / file.filename();
    std::error_code error;
    fs::copy_file(file, db, error);
    if (error) return {};
    fs::path log = file;
    log += "-wal";
    fs::path copiedLog = db;
    copiedLog += "-wal";
    fs::copy_file(log, copiedLog, error);
    try {
        SessionReader reader(db);
        std::vector<StoredLap> laps;
        for (const StoredSession& session : reader.Sessions(0, 10)) {
            track = session.info.TrackName;
            vehicle = session.info.VehicleName;
            for (StoredLap& lap : reader.Laps(session.id)) laps.push_back(std::move(lap));
        }
        return laps;
    } catch (const std::exception&) {
        return {};  // caught mid-write: the next copy will do
    }
}

bool WindowsPanel::WaitForATracedLap(ChildProcess& panel, std::vector<StoredLap>& laps, std::string& track,
                                     std::string& vehicle) {
    const bool traced = WaitFor(
        [&] {
            laps = LapsKeptIn(SessionFileBesideTheExe(), track, vehicle);
            return std::any_of(laps.begin(), laps.end(), [](const StoredLap& l) { return l.lap.Complete && l.hasTrace; });
        },
        3 * kWineStartMs);
    if (!traced) ADD_FAILURE() << laps.size() << " laps; " << panel.errorOutput();
    return traced;
}

TEST_F(WindowsPanel, KeepsTheLapsItSeesInTheSessionFileBesideTheExe) {
    StartWindowsHost("50");
    WriteScreenSettings(SettingsBesideTheExe(), {.Language = "English", .ScanTime = 50});
    auto panel = StartWindowsPanel();
    ASSERT_TRUE(panel->started());
    std::string track, vehicle;
    std::vector<StoredLap> laps;
    ASSERT_TRUE(WaitForATracedLap(*panel, laps, track, vehicle));
    EXPECT_EQ(track, kTrack);
    EXPECT_TRUE(IsHostVehicle(vehicle)) << vehicle;
    for (const StoredLap& stored : laps) {
        if (!stored.lap.Complete || stored.lap.InLap || stored.lap.OutLap || stored.lap.Garage) continue;
        EXPECT_GT(stored.lap.LapTime, 0) << "lap " << stored.lap.Number;
        EXPECT_GT(stored.lap.FuelUsed, 0) << "lap " << stored.lap.Number;
    }
    EXPECT_TRUE(panel->running());
}

// A lap time as the history pages write it ("1:23.456", a comma for decimals in some
// languages), in seconds; nothing for a text that is none.
std::optional<double> LapTimeShown(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    const char* end = text.data() + text.size();
    int minutes = 0;
    double seconds = 0;
    const auto colon = std::from_chars(text.data(), end, minutes);
    if (colon.ec != std::errc() || colon.ptr == end || *colon.ptr != ':') return std::nullopt;
    if (std::from_chars(colon.ptr + 1, end, seconds).ec != std::errc()) return std::nullopt;
    return 60.0 * minutes + seconds;
}

TEST_F(WindowsPanel, LinuxChromiumFindsTheLapsOfItsSessionFileOnTheHistoryPages) {
    StartWindowsHost("50");
    WriteDashboardSettings();
    auto panel = StartWindowsPanel();
    ASSERT_TRUE(panel->started());
    std::string track, vehicle;
    std::vector<StoredLap> laps;
    ASSERT_TRUE(WaitForATracedLap(*panel, laps, track, vehicle));
    ASSERT_TRUE(WaitFor([&] { return Accepts(port); }, kWineStartMs)) << panel->errorOutput();

    // The pages come later than the copy of the file: they show at least its laps.
    std::string error;
    const std::optional<HistorySnapshot> pages = LoadHistoryPages(port, error);
    ASSERT_TRUE(pages) << error << panel->errorOutput();
    ASSERT_FALSE(pages->sessions.empty());
    for (const StoredLap& stored : laps) {
        SCOPED_TRACE("lap " + std::to_string(stored.lap.Number) + " of session " + std::to_string(stored.sessionId));
        const auto session = std::find_if(pages->sessions.begin(), pages->sessions.end(),
                                          [&](const HistorySnapshot::Session& s) { return s.id == stored.sessionId; });
        ASSERT_NE(session, pages->sessions.end()) << "the session is not listed";
        ASSERT_EQ(session->cells.size(), 5u);
        EXPECT_EQ(session->cells[1], kTrack);
        EXPECT_TRUE(IsHostVehicle(session->cells[2])) << session->cells[2];
        ASSERT_TRUE(pages->laps.contains(stored.sessionId)) << "its laps page was not opened";
        const TableRows& rows = pages->laps.at(stored.sessionId);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const std::vector<std::string>& cells) {
            return !cells.empty() && cells[0] == std::to_string(stored.lap.Number);
        });
        ASSERT_NE(row, rows.end()) << "the laps page lacks the lap";
        if (stored.lap.Complete) {
            const std::optional<double> shown = LapTimeShown(row->at(1));
            ASSERT_TRUE(shown) << row->at(1);
            EXPECT_NEAR(*shown, stored.lap.LapTime, 0.0015) << row->at(1);
        }
        if (stored.hasTrace) {
            const HistorySnapshot::Comparison& compare = pages->compare.at(stored.sessionId);
            EXPECT_EQ(compare.charts, 7) << "six channels and the time difference";
            const std::string option = "Lap " + std::to_string(stored.lap.Number) + " · ";
            EXPECT_TRUE(std::any_of(compare.options.begin(), compare.options.end(),
                                    [&](const std::string& o) { return o.starts_with(option); }))
                << "the compare page does not offer the lap";
        }
    }
    EXPECT_TRUE(panel->running());
}

TEST_F(WindowsPanel, AFirstRunMakesItsSettingsFileBesideTheExe) {
    ASSERT_FALSE(fs::exists(SettingsBesideTheExe()));
    auto panel = StartWindowsPanel();
    ASSERT_TRUE(panel->started());
    ASSERT_TRUE(WaitFor([&] { return fs::exists(SettingsBesideTheExe()); }, kWineStartMs)) << panel->errorOutput();
    // The thresholds' defaults are written back at start-up.
    EXPECT_NE(StoredBytes(SettingsBesideTheExe()).find("[MaxMin]"), std::string::npos);
    EXPECT_TRUE(panel->running());
}

TEST_F(WindowsPanel, SettingsThatCannotBeWrittenLeaveThePanelRunning) {
    // Nothing can be made under /proc, not even by root: Wine's Z: drive reaches it.
    auto panel = StartWindowsPanel({"--settings", "Z:\\proc\\telvane\\screen.ini"});
    ASSERT_TRUE(panel->started());
    ASSERT_TRUE(WaitFor([&] { return panel->errorOutput().find("settings cannot be saved") != std::string::npos; },
                        kWineStartMs))
        << panel->errorOutput();
    EXPECT_TRUE(panel->running());
}

}  // namespace
}  // namespace telvane::testing
