// The simulator under Wine and this machine's own panel: the x86_64 plugin, loaded by a
// Windows host under wine64, publishes the record beside its Windows mapping where
// native programs read it (shared/NativeMirror.h). A native reader finds every byte the
// host sent; the native panel shows the car, tells within two ticks when the simulator
// (and its wineserver) dies, and follows it when it comes back; a native simulator and
// one under Wine leave the native record to whichever started first
// (shared/WriterLiveness.h).
//
// Run by scripts/test-windows with TELVANE_WINDOWS_BUILD naming the x86_64 cross build
// (TelvaneHostSim.exe, MsvcLayoutHost.exe, RecordReader.exe and the plugin in its bin
// folder). The Windows programs run in a prefix of the drill's own, booted once in that
// folder, on a wineserver the drill starts itself, so that it can crash it by its
// process id and end nothing else.
#include <gtest/gtest.h>

#include <QProcess>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "screen/ui/LanguageTable.h"
#include "shared/NamedMapping.h"
#include "tests/support/RelayFixture.h"
#include "tests/support/WaitFor.h"

namespace telvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr char kWine[] = "/usr/lib/wine/wine64";
constexpr char kWineServer[] = "/usr/lib/wine/wineserver64";
// Wine starts a program in a few seconds once its prefix is booted; booting takes longer.
constexpr int kWineStartMs = 60000;
constexpr int kBootMs = 300000;
constexpr int kTickMs = 100;

fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? fs::path(value) : fs::path();
}

QString Text(const fs::path& path) { return QString::fromStdString(path.string()); }

fs::path ShmPath(const std::string& name) { return fs::path("/dev/shm") / name; }

// Whether process `pid` has ended (or only waits to be reaped).
bool Ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidField, command, state;
    return !(stat >> pidField >> command >> state) || state == "Z";
}

// Ends every process that runs in `prefix`, the drill's own: the programs it started
// there, and those Wine started for them, whose services outlive a killed wineserver.
void EndProgramsOfPrefix(const fs::path& prefix) {
    const std::string wanted = "WINEPREFIX=" + prefix.string();
    std::vector<pid_t> ended;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = std::stoi(name);
        std::ifstream environment(entry.path() / "environ", std::ios::binary);
        for (std::string variable; pid != getpid() && std::getline(environment, variable, '\0');) {
            if (variable == wanted && kill(pid, SIGKILL) == 0) {
                ended.push_back(pid);
                break;
            }
        }
    }
    for (const pid_t pid : ended) {
        for (int wait = 0; wait < 500 && !Ended(pid); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The process whose classic lock holds the token's byte 0: a writer under Wine's
// wineserver; 0 when there is none.
pid_t ClassicLockHolder(const std::string& mappingName) {
    const int fd = open(ShmPath(WriterTokenName(mappingName)).c_str(), O_RDONLY);
    if (fd < 0) return 0;
    struct flock lock {};
    lock.l_type = F_RDLCK;  // asks for write locks
    lock.l_whence = SEEK_SET;
    lock.l_len = 1;
    const bool held = fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type == F_WRLCK;
    close(fd);
    return held && lock.l_pid > 0 ? lock.l_pid : 0;
}

bool NativeRecordAlive(const std::string& mappingName) {
    MappingReader reader;
    SharedTelemetryRecord record{};
    return reader.Open(mappingName) && reader.Map() && reader.CopyTo(record) && record.PluginAlive == 1 &&
           reader.Writer() == WriterState::Alive;
}

// The bytes of `record` that differ from `hex`, as "offset: read/expected" lines.
std::string DifferingBytes(const SharedTelemetryRecord& record, const std::string& hex) {
    unsigned char bytes[sizeof record];
    std::memcpy(bytes, &record, sizeof record);
    std::string differing;
    for (std::size_t offset = 0; offset < sizeof bytes; ++offset) {
        const unsigned expected = static_cast<unsigned>(std::stoul(hex.substr(2 * offset, 2), nullptr, 16));
        if (bytes[offset] != expected) {
            char line[64];
            std::snprintf(line, sizeof line, "byte %zu: read %02X, expected %02X\n", offset, bytes[offset], expected);
            differing += line;
        }
    }
    return differing;
}

class WineSimulator : public RelayFixture {
protected:
    void SetUp() override {
        build_ = FromEnvironment("TELVANE_WINDOWS_BUILD");
        if (build_.empty()) GTEST_SKIP() << "no Windows build named";
        prefix_ = build_ / "wineprefix-drill";
        setenv("WINEPREFIX", prefix_.c_str(), 1);
        setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);  // nothing here needs them
        if (!fs::exists(prefix_ / "system.reg")) {
            // Booted once by the build's runner, which serialises first uses.
            ASSERT_EQ(RunToEnd(Text(fs::path(TELVANE_SOURCE_DIR) / "cmake" / "wine64-run"),
                               {Windows("RecordReader.exe"), QStringLiteral("--absent")}, kBootMs),
                      0);
        }
        // The plugin's notices (OutputDebugString), nothing else of Wine's.
        setenv("WINEDEBUG", "-all,warn+debugstr", 1);
        // No server of the booting, nor anything a broken run left, is to serve ours.
        EndProgramsOfPrefix(prefix_);
        StartWineServer();
    }

    void TearDown() override {
        windowsHost_.reset();
        wineServer_.reset();
        if (!prefix_.empty()) EndProgramsOfPrefix(prefix_);
    }

    QString Windows(const char* program) const { return Text(build_ / "bin" / program); }

    // Runs a program to its end; its exit code, or -1.
    static int RunToEnd(const QString& program, const QStringList& arguments, int deadlineMs) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(deadlineMs) || process.exitStatus() != QProcess::NormalExit) return -1;
        return process.exitCode();
    }

    // Persistent and in the foreground: this process id is the prefix's server until killed.
    void StartWineServer() {
        wineServer_ = std::make_unique<ChildProcess>(fs::path(kWineServer), std::vector<std::string>{"-f", "-p"});
        ASSERT_TRUE(wineServer_->started());
    }

    // Each step execs the next: the child's process id is the Windows program's.
    std::unique_ptr<ChildProcess> StartUnderWine(const char* program, std::vector<std::string> arguments = {}) {
        arguments.insert(arguments.begin(), (build_ / "bin" / program).string());
        auto started = std::make_unique<ChildProcess>(fs::path(kWine), arguments);
        EXPECT_TRUE(started->started());
        return started;
    }

    void StartWindowsHost() { windowsHost_ = StartUnderWine("TelvaneHostSim.exe", {"--speedup", "4"}); }

    // Waits until `program` has written `text` on its error output, kept in `seen`.
    static bool Says(ChildProcess& program, const std::string& text, std::string& seen) {
        return WaitFor([&] { return (seen += program.errorOutput()).find(text) != std::string::npos; }, kWineStartMs);
    }

    fs::path build_;
    fs::path prefix_;
    std::unique_ptr<ChildProcess> wineServer_;
    std::unique_ptr<ChildProcess> windowsHost_;
};

// The ticks of a panel from the first at whose end a reader of the test's own found the
// record published to the first that showed it running.
class AttachLag {
public:
    AttachLag(InProcessScreen& panel, const std::string& running, const std::string& mappingName) : panel_(panel) {
        panel.afterEachTick([this, running, mappingName] {
            if (publishedAt_ < 0 && NativeRecordAlive(mappingName)) publishedAt_ = panel_.ticks();
            if (shownAt_ < 0 && panel_.text(Ctl::Label1) == running) shownAt_ = panel_.ticks();
        });
    }
    ~AttachLag() { panel_.afterEachTick({}); }
    AttachLag(const AttachLag&) = delete;
    AttachLag& operator=(const AttachLag&) = delete;

    bool seen() const { return publishedAt_ >= 0 && shownAt_ >= 0; }
    int ticks() const { return shownAt_ - publishedAt_; }

private:
    InProcessScreen& panel_;
    int publishedAt_ = -1;
    int shownAt_ = -1;
};

// Waits until the panel says the simulator is not running; the ticks that took.
int TicksUntilNotRunning(InProcessScreen& panel) {
    const int from = panel.ticks();
    EXPECT_TRUE(WaitFor([&] { return panel.text(Ctl::Label1) == panel.app().texts().TextNotRunning; }));
    return panel.ticks() - from;
}

// The panel stays as it is for a few more ticks: nothing publishes any more.
void StaysNotRunning(InProcessScreen& panel) {
    const int from = panel.ticks();
    ASSERT_TRUE(WaitFor([&] { return panel.ticks() >= from + 3; }));
    EXPECT_EQ(panel.text(Ctl::Label1), panel.app().texts().TextNotRunning);
    EXPECT_FALSE(panel.app().attached());
}

TEST_F(WineSimulator, ANativeReaderFindsEveryByteTheHostSent) {
    QProcess host;
    host.start(QString::fromLatin1(kWine), {Windows("MsvcLayoutHost.exe"), QStringLiteral("--native-reader"),
                                             QString::fromStdString(mappingName)});
    ASSERT_TRUE(host.waitForStarted());
    std::string output;
    MappingReader reader;
    for (const char* moment : {"with the car captured", "after shutdown"}) {
        SCOPED_TRACE(moment);
        // The host's own checks of its Windows mapping run first; then it waits for us.
        std::string hex;
        ASSERT_TRUE(WaitFor(
            [&] {
                while (host.canReadLine()) {
                    const std::string line = host.readLine().trimmed().toStdString();
                    output += line + "\n";
                    if (line.rfind("native-check ", 0) == 0) hex = line.substr(13);
                }
                return !hex.empty();
            },
            kWineStartMs))
            << output << host.readAllStandardError().toStdString();
        ASSERT_EQ(hex.size(), 2 * sizeof(SharedTelemetryRecord));
        ASSERT_TRUE(reader.IsOpen() || (reader.Open(mappingName) && reader.Map()));
        SharedTelemetryRecord record{};
        ASSERT_TRUE(reader.CopyTo(record));
        EXPECT_EQ(DifferingBytes(record, hex), "");
        EXPECT_EQ(reader.Writer(), WriterState::Alive);
        host.write("go\n");
    }
    ASSERT_TRUE(host.waitForFinished(kWineStartMs));
    output += host.readAllStandardOutput().toStdString();
    EXPECT_EQ(host.exitCode(), 0) << output;

    // The plugin let go with its process: the reader's hold keeps the record, the token
    // says nobody writes it.
    EXPECT_EQ(reader.Writer(), WriterState::Gone);
    struct stat object {};
    ASSERT_EQ(stat(ShmPath(mappingName).c_str(), &object), 0);
    EXPECT_EQ(object.st_size, static_cast<off_t>(sizeof(SharedTelemetryRecord)));
    EXPECT_EQ(object.st_mode & S_IRWXO, 0u) << std::oct << object.st_mode;  // other users' panels see nothing
    reader.Release();
    EXPECT_FALSE(MappingReader().Open(mappingName));
    EXPECT_FALSE(fs::exists(ShmPath(mappingName)));
    EXPECT_FALSE(fs::exists(ShmPath(WriterTokenName(mappingName))));
}

TEST_F(WineSimulator, TheNativePanelShowsTheCarAndFollowsTheSimulatorThroughItsCrashes) {
    auto panel = StartApp("panel", {.Language = "English", .ScanTime = kTickMs, .Mode = 0});
    ASSERT_TRUE(panel->started());
    const std::string running = panel->app().texts().TextRunning;
    for (const bool serverToo : {true, false}) {
        SCOPED_TRACE(serverToo ? "the simulator and its wineserver killed" : "the simulator killed");
        {
            const AttachLag attach(*panel, running, mappingName);
            StartWindowsHost();
            ASSERT_TRUE(WaitFor([&] { return attach.seen(); }, kWineStartMs)) << windowsHost_->errorOutput();
            EXPECT_LE(attach.ticks(), 1);
        }
        MappingReader reader;
        SharedTelemetryRecord record{};
        ASSERT_TRUE(reader.Open(mappingName) && reader.Map() && reader.CopyTo(record));
        const std::string car(record.VehicleName, strnlen(record.VehicleName, sizeof record.VehicleName));
        EXPECT_FALSE(car.empty());
        EXPECT_TRUE(WaitFor([&] { return panel->text(Ctl::Label30) == car; })) << panel->text(Ctl::Label30);
        reader.Release();

        // Its plugin never clears its flag: the token tells.
        windowsHost_->Kill();
        if (serverToo) wineServer_->Kill();
        EXPECT_LE(TicksUntilNotRunning(*panel), 2);
        StaysNotRunning(*panel);
        if (serverToo) {
            EndProgramsOfPrefix(prefix_);
            StartWineServer();
        }
    }
    // Started again, it is shown again.
    StartWindowsHost();
    EXPECT_TRUE(WaitFor([&] { return panel->text(Ctl::Label1) == running; }, kWineStartMs))
        << windowsHost_->errorOutput();
}

TEST_F(WineSimulator, ASimulatorUnderWineStartedSecondKeepsToItsWindowsMapping) {
    StartHostSim();
    auto panel = StartApp("panel", {.Language = "English", .ScanTime = kTickMs, .Mode = 0});
    ASSERT_TRUE(WaitFor([&] { return panel->text(Ctl::Label1) == panel->app().texts().TextRunning; }));

    StartWindowsHost();
    std::string said;
    ASSERT_TRUE(Says(*windowsHost_, "TelvanePluginEasy: /dev/shm/" + mappingName + " is another simulator's", said))
        << said;
    EXPECT_EQ(RunToEnd(QString::fromLatin1(kWine), {Windows("RecordReader.exe"), QStringLiteral("--alive")},
                       kWineStartMs),
              0);
    EXPECT_EQ(ClassicLockHolder(mappingName), 0);

    // The native simulator ends; the one under Wine does not take its place.
    hostSim->Kill();
    EXPECT_LE(TicksUntilNotRunning(*panel), 2);
    StaysNotRunning(*panel);
    EXPECT_TRUE(windowsHost_->running());
}

TEST_F(WineSimulator, ANativeSimulatorStartedSecondPublishesNothing) {
    StartWindowsHost();
    ASSERT_TRUE(WaitFor([&] { return NativeRecordAlive(mappingName); }, kWineStartMs)) << windowsHost_->errorOutput();
    auto panel = StartApp("panel", {.Language = "English", .ScanTime = kTickMs, .Mode = 0});
    ASSERT_TRUE(WaitFor([&] { return panel->text(Ctl::Label1) == panel->app().texts().TextRunning; }));

    hostSim = std::make_unique<HostSim>();
    ASSERT_TRUE(hostSim->started());
    std::string said;
    ASSERT_TRUE(Says(*hostSim, "TelvanePluginEasy: \"" + mappingName + "\" is published by a simulator under Wine",
                     said))
        << said;
    EXPECT_EQ(ClassicLockHolder(mappingName), wineServer_->pid());

    // The simulator under Wine crashes with its wineserver; the native one stays out.
    windowsHost_->Kill();
    wineServer_->Kill();
    EXPECT_LE(TicksUntilNotRunning(*panel), 2);
    StaysNotRunning(*panel);
    EXPECT_TRUE(hostSim->running());
}

}  // namespace
}  // namespace telvane::testing
