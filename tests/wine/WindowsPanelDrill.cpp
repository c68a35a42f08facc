// The Windows panel as a racer uses it, under wine64: the cross-built host simulator
// loads the x86_64 plugin and publishes; TelvaneScreen.exe in the same prefix shows the
// car and relays it; this machine's own panel (an application object in this process)
// is its client on 127.0.0.1, and Linux's chromium opens its dashboard and the history
// pages of the laps it keeps in its session file. The simulator crashes and comes back;
// the settings file is made beside the .exe on a first run, and a folder that cannot be
// written is reported while the panel runs on. Its session file beside the .exe keeps its
// laps, and its dashboard's strategy and delta agree with them; a session file it cannot
// record into is told once while it runs on.
//
// Run by scripts/test-windows with
//   TELVANE_WINDOWS_BUILD  the x86_64 cross build (TelvaneHostSim.exe, the plugin, the
//                          Wine prefix its tests booted)
//   TELVANE_WINDOWS_PANEL  the deploy folder of TelvaneScreen.exe
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include <signal.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "screen/core/IniFile.h"
#include "screen/history/SessionReader.h"
#include "screen/net/FrameAssembler.h"
#include "screen/readings/TelemetryFrame.h"
#include "screen/ui/LanguageTable.h"
#include "tests/support/RelayFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/OwnResources.h"
#include "tests/support/SessionFileFaults.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tests/support/WebPeers.h"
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

    // No relay; the dashboard on 127.0.0.1 and the test's port (or the one given).
    void WriteDashboardSettings(std::optional<std::uint16_t> onPort = std::nullopt) {
        WriteScreenSettings(SettingsBesideTheExe(), {.Language = "English", .ScanTime = 50});
        const std::string webPort = std::to_string(onPort.value_or(port));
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

// The sessions the Windows panel has kept in its session file beside the .exe, oldest
// first, read by this machine's own reader from a copy of the file and its write-ahead
// log: the panel goes on writing, and SQLite's locks do not reach across Wine.
struct KeptSession {
    SessionInfo info;
    std::vector<StoredLap> laps;
};

std::vector<KeptSession> SessionsKeptIn(const fs::path& file) {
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
        std::vector<KeptSession> sessions;
        for (const StoredSession& session : reader.Sessions(0, 100)) {
            sessions.insert(sessions.begin(), {session.info, reader.Laps(session.id)});
        }
        return sessions;
    } catch (const std::exception&) {
        return {};  // caught mid-write: the next copy will do
    }
}

// Every lap, the newest session's first; the track and vehicle of the oldest.
std::vector<StoredLap> LapsKeptIn(const fs::path& file, std::string& track, std::string& vehicle) {
    std::vector<StoredLap> laps;
    const std::vector<KeptSession> sessions = SessionsKeptIn(file);
    for (auto session = sessions.rbegin(); session != sessions.rend(); ++session) {
        track = session->info.TrackName;
        vehicle = session->info.VehicleName;
        laps.insert(laps.end(), session->laps.begin(), session->laps.end());
    }
    return laps;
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

// One message of the dashboard, as its JSON holds it.
class PanelMessage {
public:
    explicit PanelMessage(const std::string& text)
        : json_(QJsonDocument::fromJson(QByteArray::fromStdString(text)).object()) {}

    std::string Field(const char* key) const { return Text(json_[QLatin1String("f")][QLatin1String(key)]); }
    std::string Strategy(const char* line) const {
        return Text(json_[QLatin1String("strategy")][QLatin1String(line)]);
    }
    std::optional<double> DeltaSeconds() const {
        const QJsonValue seconds = json_[QLatin1String("strategy")][QLatin1String("delta")][QLatin1String("v")];
        return seconds.isDouble() ? std::optional(seconds.toDouble()) : std::nullopt;
    }
    bool live() const { return json_[QLatin1String("live")].toBool(); }

private:
    static std::string Text(const QJsonValue& entry) { return entry[QLatin1String("t")].toString().toStdString(); }
    QJsonObject json_;
};

std::optional<PanelMessage> NextMessage(PageClient& page) {
    const std::optional<std::string> text = page.Next();
    return text ? std::optional<PanelMessage>(PanelMessage(*text)) : std::nullopt;
}

// "2.95L" or "44.20L" as a number; the unit is the fuel readout's.
double Litres(const std::string& text) { return std::stod(text.substr(0, text.find('L'))); }

// The laps the strategy averages, as the file holds them: the green ones (complete, no
// pit lane, no garage) of the newest session's car on its track, in every session of it,
// oldest first.
std::vector<LapRecord> GreenLapsOfTheCarNow(const std::vector<KeptSession>& sessions) {
    std::vector<LapRecord> green;
    if (sessions.empty()) return green;
    const SessionInfo& now = sessions.back().info;
    for (const KeptSession& session : sessions) {
        if (session.info.TrackName != now.TrackName || session.info.VehicleName != now.VehicleName) continue;
        for (const StoredLap& stored : session.laps) {
            const LapRecord& lap = stored.lap;
            if (lap.Complete && !lap.InLap && !lap.OutLap && !lap.Garage && lap.LapTime > 0) green.push_back(lap);
        }
    }
    return green;
}

std::size_t LapCount(const std::vector<KeptSession>& sessions) {
    std::size_t count = 0;
    for (const KeptSession& session : sessions) count += session.laps.size();
    return count;
}

TEST_F(WindowsPanel, ItsDashboardsStrategyAgreesWithTheLapsInItsSessionFileAndItsDeltaMoves) {
    StartWindowsHost("50");
    WriteDashboardSettings();
    auto panel = StartWindowsPanel();
    ASSERT_TRUE(panel->started());
    std::unique_ptr<PageClient> page = OpenPageWhenListening(port, std::chrono::milliseconds(kWineStartMs));
    ASSERT_TRUE(page) << panel->errorOutput();

    // Laps at fifty times real time: the block fills once a lap has been seen whole, and the
    // delta runs on the laps after it, a new figure as the car goes round. Seven laps of
    // the simulator's eight-lap session: a pit stop's in and out laps and a garage spell
    // lie among them, which the average leaves out.
    std::set<std::string> deltas;
    std::optional<PanelMessage> message;
    ASSERT_TRUE(WaitFor(
        [&] {
            if (!(message = NextMessage(*page))) return false;
            if (message->DeltaSeconds()) deltas.insert(message->Strategy("delta"));
            return deltas.size() >= 3 && message->Strategy("fuelPerLap") != "-" &&
                   std::atoi(message->Field("lap").c_str()) >= 7;
        },
        3 * kWineStartMs))
        << deltas.size() << " delta figures, lap " << (message ? message->Field("lap") : "?") << " "
        << (message ? message->Strategy("fuelPerLap") : "?") << "; " << panel->errorOutput() << windowsHost_->errorOutput();
    for (const std::string& delta : deltas) {
        EXPECT_TRUE(delta.size() >= 5 && (delta[0] == '+' || delta[0] == '-') && delta[delta.size() - 3] == '.')
            << delta;
    }

    // The simulator held (stopped: its record and its token stay): the panel takes no new
    // sample, and its writer ends with every lap that ended. The file read twice alike, a
    // message apart, has them all.
    windowsHost_->Signal(SIGSTOP);
    const fs::path file = panel_ / "Telvane sessions.db";
    std::vector<KeptSession> sessions;
    std::size_t lapsBefore = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            sessions = SessionsKeptIn(file);
            const std::size_t laps = LapCount(sessions);
            const bool settled = laps > 0 && laps == lapsBefore;
            lapsBefore = laps;
            message = NextMessage(*page);
            return settled && message;
        },
        kWineStartMs));

    // The average of the last five green laps (VoltesMitjana's default) ...
    const std::vector<LapRecord> green = GreenLapsOfTheCarNow(sessions);
    ASSERT_FALSE(green.empty()) << LapCount(sessions) << " laps, none green";
    std::ptrdiff_t complete = 0;
    for (const KeptSession& session : sessions) {
        if (session.info.VehicleName != sessions.back().info.VehicleName) continue;
        complete += std::count_if(session.laps.begin(), session.laps.end(),
                                  [](const StoredLap& stored) { return stored.lap.Complete; });
    }
    EXPECT_LT(std::ssize(green), complete) << "no pit lap among them to leave out";
    const std::size_t averaged = std::min<std::size_t>(green.size(), 5);
    double used = 0;
    for (std::size_t i = green.size() - averaged; i < green.size(); ++i) used += green[i].FuelUsed;
    const double perLap = used / static_cast<double>(averaged);
    EXPECT_EQ(sessions.back().info.TrackName, kTrack);
    EXPECT_NEAR(Litres(message->Strategy("fuelPerLap")), perLap, 0.0051) << message->Strategy("fuelPerLap");
    // ... and the tank at that rate, one lap kept back (VoltesMarge's default); each figure
    // as the page shows it, rounded.
    const double fuel = Litres(message->Field("fuel"));
    EXPECT_NEAR(std::stod(message->Strategy("lapsOfFuel")), std::max(0.0, fuel / perLap - 1), 0.051 + 0.01 / perLap)
        << message->Strategy("lapsOfFuel") << " laps of " << message->Field("fuel") << " at " << perLap;
    EXPECT_TRUE(panel->running());
}

// Damaged bytes, or a file of a newer panel (a file it may not write takes another user,
// and the prefix is root's): told once in the notice, which stands a while over readings
// that go on and then goes for good; nothing of the file changes.
TEST_F(WindowsPanel, ASessionFileItCannotRecordIntoIsToldOnceWhileItRunsOn) {
    const LanguageTexts& english = *FindLanguage("English");
    StartWindowsHost();
    const fs::path file = panel_ / "Telvane sessions.db";
    for (const auto& c : kSessionFileFaults) {
        if (c.byAnotherUser) continue;
        SCOPED_TRACE(c.name);
        for (const char* end : {"", "-wal", "-shm"}) {
            fs::path part = file;
            part += end;
            fs::remove(part);
        }
        MakeSessionFileFault(file, c.fault);
        const std::string before = StoredBytes(file);
        const std::string told = SessionFileFaultNotice(english, c.fault);
        const std::uint16_t webPort = FreeLoopbackPort();
        WriteDashboardSettings(webPort);
        auto panel = StartWindowsPanel();
        ASSERT_TRUE(panel->started());
        std::unique_ptr<PageClient> page = OpenPageWhenListening(webPort, std::chrono::milliseconds(kWineStartMs));
        ASSERT_TRUE(page) << panel->errorOutput();

        std::optional<PanelMessage> message;
        ASSERT_TRUE(WaitFor([&] { return (message = NextMessage(*page)) && message->Field("notice") == told; },
                            kWineStartMs))
            << (message ? message->Field("notice") : "no message") << panel->errorOutput();
        ASSERT_TRUE(WaitFor([&] { return (message = NextMessage(*page)) && message->Field("notice") != told; },
                            kWineStartMs))
            << "the notice stays";

        // Gone for good, while the car's readings go on.
        int toldAgain = 0;
        int messages = 0;
        std::set<std::string> engineSpeeds;
        EXPECT_TRUE(WaitFor(
            [&] {
                if (!(message = NextMessage(*page))) return false;
                ++messages;
                toldAgain += message->Field("notice") == told;
                if (message->live()) engineSpeeds.insert(message->Field("rpm"));
                return messages >= 20 && engineSpeeds.size() >= 3;
            },
            kWineStartMs))
            << engineSpeeds.size() << " engine speeds in " << messages << " messages";
        EXPECT_EQ(toldAgain, 0);
        EXPECT_TRUE(panel->running());
        // One line on the error output, with SQLite's own words.
        const std::string errors = panel->errorOutput();
        EXPECT_NE(errors.find(kNotRecordedLine), std::string::npos) << errors;
        EXPECT_EQ(errors.find(kNotRecordedLine), errors.rfind(kNotRecordedLine)) << errors;
        panel->Kill();
        EXPECT_EQ(StoredBytes(file), before);
    }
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
