// A panel started twice: two TelvaneScreen beside one host simulator, on one session
// file. The first records; the second says once, in its notice (read here from its
// dashboard's messages), that another copy of the panel is using the file, records
// nothing and runs on. Once the first is killed outright, the second takes the file over
// at the next session, which the file then holds once.
//
// The two panels have settings files of their own in one folder, so that each has a
// dashboard port of its own; the session file is the folder's either way.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "screen/core/Cp1252.h"
#include "screen/history/SessionReader.h"
#include "screen/ui/ConnectionNotices.h"
#include "screen/ui/LanguageTable.h"
#include "shared/NamedMapping.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HeldRecord.h"
#include "tests/support/OwnResources.h"
#include "tests/support/PluginUnderTest.h"
#include "tests/support/ScreenProgram.h"
#include "tests/support/ScreenSettings.h"
#include "tests/support/SessionFileFaults.h"
#include "tests/support/TempDir.h"
#include "tests/support/WebPeers.h"

namespace telvane::testing {
namespace {

namespace fs = std::filesystem;

// Fifty simulated seconds a real one: the first car's session in about fifteen seconds,
// then the next car's.
const std::vector<std::string> kQuickWeekend{"--speedup", "50", "--scoring-rate", "30", "--seed", "3"};

// The sessions of the file, newest first, each with its count of laps; none while the
// file is not there yet.
std::vector<std::pair<std::string, std::size_t>> StoredSessions(const fs::path& file) {
    std::vector<std::pair<std::string, std::size_t>> stored;
    try {
        SessionReader reader(file);
        for (const StoredSession& session : reader.Sessions(0, 100))
            stored.emplace_back(session.info.VehicleName, reader.Laps(session.id).size());
    } catch (const std::exception&) {
    }
    return stored;
}

// The bound only keeps a broken panel from hanging the drill.
template <typename Condition>
bool Eventually(std::chrono::seconds limit, Condition condition) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(SessionFileInUse, TheSecondPanelSaysSoRecordsNothingAndTakesOverOnceTheFirstIsKilled) {
    const LanguageTexts& english = *FindLanguage("English");
    const std::string told = NoticeText(english, &LanguageTexts::MsgStoreStopped, english.MsgStoreInUse);
    UseFreshMappingName();
    TempDir dir;
    const fs::path file = dir / "Telvane sessions.db";
    const fs::path firstSettings = dir / "rFactor Telvane.ini";
    const fs::path secondSettings = dir / "second copy.ini";
    const std::uint16_t webPort = FreeLoopbackPort();
    WriteScreenSettings(firstSettings, {.ScanTime = 10});
    WriteScreenSettings(secondSettings, {.ScanTime = 10,
                                         .MoreOptions = {{"PanellWeb", "True"},
                                                         {"PortWeb", std::to_string(webPort)},
                                                         {"IPWeb", "127.0.0.1"}}});

    ChildProcess host(BuiltProgram("TelvaneHostSim"), kQuickWeekend);
    ASSERT_TRUE(host.started());
    MappingReader reader;
    SharedTelemetryRecord record{};
    ASSERT_TRUE(Eventually(std::chrono::seconds(30), [&] {
        return (reader.IsOpen() || (reader.Open(RecordMappingName()) && reader.Map())) && reader.CopyTo(record) &&
               record.PluginAlive == 1;
    })) << "the simulator published no record";
    // Both panels begin their session from the same held record, as two copies started
    // on one race would.
    HoldOnAWholeRecord(host, reader, record);
    const std::string firstCar = Cp1252ToUtf8({record.VehicleName, strnlen(record.VehicleName, sizeof record.VehicleName)});

    auto first = StartScreenProgram(firstSettings);
    ASSERT_TRUE(first->started());
    ASSERT_TRUE(Eventually(std::chrono::seconds(60), [&] { return !StoredSessions(file).empty() || !first->running(); }));
    ASSERT_TRUE(first->running()) << first->errorOutput();

    auto second = StartScreenProgram(secondSettings);
    ASSERT_TRUE(second->started());
    std::unique_ptr<PageClient> page = OpenPageWhenListening(webPort, std::chrono::seconds(10));
    ASSERT_TRUE(page);
    std::optional<std::string> message;
    while ((message = page->Next()) && !NoticeIn(*message, told)) {
    }
    ASSERT_TRUE(message) << "the second panel did not say the file is in use";
    // It runs on: its messages keep coming, the notice standing as it was told.
    for (int more = 0; more < 3; ++more) {
        message = page->Next();
        ASSERT_TRUE(message.has_value());
        EXPECT_TRUE(NoticeIn(*message, told)) << *message;
    }
    std::string secondErrors = second->errorOutput();
    EXPECT_NE(secondErrors.find(kNotRecordedLine), std::string::npos) << secondErrors;

    // Both see the car drive two laps; the file holds them once.
    host.Signal(SIGCONT);
    ASSERT_TRUE(Eventually(std::chrono::seconds(60), [&] {
        const auto sessions = StoredSessions(file);
        return (!sessions.empty() && sessions.back().second >= 2) || !first->running();
    })) << first->errorOutput();
    HoldOnAWholeRecord(host, reader, record);
    const auto whileBoth = StoredSessions(file);
    ASSERT_EQ(whileBoth.size(), 1u) << "the second panel recorded the session too";
    EXPECT_EQ(whileBoth[0].first, firstCar);
    ASSERT_TRUE(second->running()) << second->errorOutput();

    // The first ends as a crash would end it; the drive goes on to the next car.
    first->Kill();
    host.Signal(SIGCONT);
    ASSERT_TRUE(Eventually(std::chrono::seconds(90), [&] {
        const auto sessions = StoredSessions(file);
        return (sessions.size() >= 2 && sessions.front().second >= 2) || !second->running() || !host.running();
    })) << "the second panel took the file over at no later session";
    ASSERT_TRUE(second->running());
    host.Signal(SIGSTOP);
    const auto sessions = StoredSessions(file);
    ASSERT_EQ(sessions.size(), 2u) << "the first panel's session, then the second's next one, each once";
    EXPECT_EQ(sessions.back().first, firstCar);
    EXPECT_NE(sessions.front().first, firstCar);

    // Told once, then recording again.
    secondErrors += second->errorOutput();
    EXPECT_EQ(secondErrors.find(kNotRecordedLine), secondErrors.rfind(kNotRecordedLine)) << secondErrors;
    EXPECT_NE(secondErrors.find("recorded into again"), std::string::npos) << secondErrors;
    second->Kill();
    host.Kill();
}

}  // namespace
}  // namespace telvane::testing
