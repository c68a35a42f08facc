// The team view of the Windows panel, under wine64: TelvaneScreen.exe keeps the broker's
// password with DPAPI (--team-password), reads the cross-built host simulator's car and
// publishes it over TLS to this machine's Mosquitto (the team tests' broker, with its
// users, ACL and a CA made for this run), where a native watcher sees its live readings,
// its laps and its state; killed, the panel goes offline by its last will. Without a CA
// file it trusts the broker through Windows' own trusted roots, and refuses it, saying so
// in the window, when Windows does not trust the broker's CA.
//
// Run by scripts/test-windows with TELVANE_WINDOWS_BUILD and TELVANE_WINDOWS_PANEL, as the
// other Windows panel drills.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "screen/core/IniFile.h"
#include "screen/team/TeamWatch.h"
#include "screen/ui/LanguageTable.h"
#include "tests/support/FileBytes.h"
#include "tests/support/OwnResources.h"
#include "tests/support/ScreenSettings.h"
#include "tests/support/SessionFileFaults.h"
#include "tests/support/TempDir.h"
#include "tests/support/WebPeers.h"
#include "tests/team/Eventually.h"
#include "tests/team/MosquittoBroker.h"
#include "tests/wine/WineProgram.h"

namespace telvane::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr char kPassword[] = "car1-pass";  // the broker fixture's password of car1
constexpr char kPlayer[] = "José Ñúñez";   // the host simulator's player and track
constexpr char kTrack[] = "Autódromo Sierra Verde";

// A path of this machine as the Windows program names it: Wine's Z: drive is the root.
std::string OnDriveZ(const fs::path& path) {
    std::string name = "Z:" + path.string();
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

// The sealed password files of every user of the prefix (%APPDATA%\telvane).
std::vector<fs::path> SealedPasswords(const fs::path& prefix) {
    std::vector<fs::path> found;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(prefix / "drive_c" / "users", error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().filename() == "team-broker.secret") found.push_back(it->path());
    }
    return found;
}

class WindowsTeamPanel : public ::testing::Test {
protected:
    void SetUp() override {
        build_ = FromEnvironment("TELVANE_WINDOWS_BUILD");
        const fs::path deployed = FromEnvironment("TELVANE_WINDOWS_PANEL");
        if (build_.empty() || deployed.empty()) GTEST_SKIP() << "no Windows build named";
        prefix_ = build_ / "wineprefix";
        setenv("WINEPREFIX", prefix_.c_str(), 1);
        panel_ = folder_.path() / "TelvaneScreen";
        fs::copy(deployed, panel_, fs::copy_options::recursive);
        ASSERT_TRUE(broker_.Start()) << broker_.errorOutput();
    }

    fs::path Settings() const { return panel_ / "rFactor Telvane.ini"; }

    // The password as a user gives it: one line on the standard input, sealed for the
    // prefix's user. A file of an earlier run must not stand in for it.
    void SealPassword() {
        for (const fs::path& old : SealedPasswords(prefix_)) fs::remove(old);
        const fs::path input = folder_.path() / "password.txt";
        std::ofstream(input) << kPassword << "\r\n";
        ASSERT_TRUE(RunUnderWine(panel_ / "TelvaneScreen.exe", {"--team-password"}, input));
        const std::vector<fs::path> sealed = SealedPasswords(prefix_);
        ASSERT_EQ(sealed.size(), 1u);
        EXPECT_EQ(StoredBytes(sealed[0]).find(kPassword), std::string::npos) << "kept in the clear";
    }

    // Publishing car1 of team Blue to the broker; `ca` empty: no CA file, the system's roots.
    void WriteTeamSettings(const std::string& ca) {
        WriteScreenSettings(Settings(), {.Language = "English", .ScanTime = 50});
        const std::string port = std::to_string(broker_.port());
        const IniEntry team[] = {{"Publica", "True"},   {"Equip", "Blue"},    {"Cotxe", "car1"}, {"Servidor", "127.0.0.1"},
                                 {"Port", port},        {"TLS", "True"},      {"CA", ca},        {"Usuari", "car1"},
                                 {"Hz", "5"}};
        ASSERT_TRUE(IniFile(Settings()).Write("Equip", team));
    }

    // The dashboard on 127.0.0.1 at a free port, which it returns: its messages carry the
    // window's notice.
    std::uint16_t WriteDashboardSettings() {
        const std::uint16_t port = FreeLoopbackPort();
        const std::string portText = std::to_string(port);  // the entries only view their texts
        const IniEntry web[] = {{"PanellWeb", "True"}, {"PortWeb", portText}, {"IPWeb", "127.0.0.1"}};
        EXPECT_TRUE(IniFile(Settings()).Write("Opcions", web));
        return port;
    }

    // The host simulator (fast, so laps come soon) and the panel that reads its car.
    void StartCar() {
        host_ = StartUnderWine(build_ / "bin" / "TelvaneHostSim.exe", {"--speedup", "50"});
        ASSERT_TRUE(host_->started());
        panel_process_ = StartUnderWine(panel_ / "TelvaneScreen.exe", {});
        ASSERT_TRUE(panel_process_->started());
    }

    // car1 as `watch` has it, after taking what arrived; null before its first message.
    const TeamCar* Car1(TeamWatch& watch) {
        watch.Poll(now_ += 20);
        const auto found = watch.watcher().cars().find("car1");
        return found == watch.watcher().cars().end() ? nullptr : &found->second;
    }

    std::string Outputs() { return "; panel: " + panel_process_->errorOutput() + broker_.errorOutput(); }

    fs::path build_, prefix_, panel_;
    TempDir folder_;
    MosquittoBroker broker_;
    std::unique_ptr<ChildProcess> host_, panel_process_;
    std::uint32_t now_ = 0;  // the watcher's clock
};

TEST_F(WindowsTeamPanel, PublishesItsCarToALinuxBrokerWithThePasswordSealedByDpapi) {
    SealPassword();
    WriteTeamSettings(OnDriveZ(broker_.OptionsFor("car1").caFile));
    TeamWatch watch("Blue", broker_.OptionsFor("watcher"));
    StartCar();

    // A whole lap of the simulator first: its lap message comes at its end.
    ASSERT_TRUE(Eventually(
        [&] {
            const TeamCar* seen = Car1(watch);
            return seen && seen->live && seen->state && !seen->laps.empty();
        },
        3min))
        << "watcher: " << watch.report().detail << Outputs();
    const TeamCar& seen = *Car1(watch);
    EXPECT_TRUE(seen.state->Online);
    EXPECT_EQ(seen.state->Driver, kPlayer);
    EXPECT_EQ(seen.state->Track, kTrack);
    EXPECT_FALSE(seen.state->Vehicle.empty());
    EXPECT_GT(seen.live->Fuel, 0);
    EXPECT_GT(seen.laps.back().LapTime, 0);
    EXPECT_EQ(watch.watcher().dropped(), 0u);
    EXPECT_EQ(StoredBytes(Settings()).find(kPassword), std::string::npos) << "the password is in the settings file";

    // The panel vanishes: the broker sends its last will.
    panel_process_->Kill();
    EXPECT_TRUE(Eventually([&] {
        const TeamCar* gone = Car1(watch);
        return gone && gone->state && !gone->state->Online;
    })) << broker_.errorOutput();
}

// Without a CA file the panel trusts what Windows trusts: here the broker's CA, put among
// the prefix user's trusted roots for this test only.
TEST_F(WindowsTeamPanel, WithoutACaFileTrustsTheBrokerThroughTheRootsWindowsTrusts) {
    const fs::path editor = build_ / "bin" / "TrustedRootEdit.exe";
    const std::string ca = OnDriveZ(broker_.OptionsFor("car1").caFile);
    ASSERT_TRUE(RunUnderWine(editor, {"add", ca}));
    struct Untrust {
        std::function<void()> undo;
        ~Untrust() { undo(); }
    } untrust{[&] { EXPECT_TRUE(RunUnderWine(editor, {"remove", ca})); }};

    SealPassword();
    WriteTeamSettings("");
    TeamWatch watch("Blue", broker_.OptionsFor("watcher"));
    StartCar();
    ASSERT_TRUE(Eventually(
        [&] {
            const TeamCar* seen = Car1(watch);
            return seen && seen->live && seen->state;
        },
        2min))
        << "watcher: " << watch.report().detail << Outputs();
    EXPECT_EQ(Car1(watch)->state->Driver, kPlayer);
}

// A broker whose CA Windows does not trust is refused without a CA file, and the window
// tells it in plain words: the broker's certificate is not trusted.
TEST_F(WindowsTeamPanel, WithoutACaFileRefusesABrokerWhoseCaWindowsDoesNotTrust) {
    ASSERT_TRUE(RunUnderWine(build_ / "bin" / "TrustedRootEdit.exe", {"remove", OnDriveZ(broker_.OptionsFor("car1").caFile)}));
    SealPassword();
    WriteTeamSettings("");
    const std::uint16_t webPort = WriteDashboardSettings();
    TeamWatch watch("Blue", broker_.OptionsFor("watcher"));
    StartCar();

    const LanguageTexts& english = *FindLanguage("English");
    std::string told = english.MsgTeamBadCertificate;
    told.replace(told.find("%1"), 2, "127.0.0.1");
    told = english.TitleTeam + ": " + told;
    std::unique_ptr<PageClient> page = OpenPageWhenListening(webPort, 2min);
    ASSERT_TRUE(page) << Outputs();
    std::optional<std::string> message;
    ASSERT_TRUE(Eventually([&] { return (message = page->Next()) && NoticeIn(*message, told); }, 2min))
        << (Car1(watch) ? "car1 was published; " : "") << (message ? *message : "no message") << Outputs();
    EXPECT_EQ(Car1(watch), nullptr) << "the panel published through a broker it should have refused";
}

}  // namespace
}  // namespace telvane::testing
