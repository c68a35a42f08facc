// A session file the panel cannot record into, made so before it starts: damaged bytes,
// or a file its user may not write. TelvaneScreen beside the host simulator says so once,
// in its notice (read here from its dashboard's messages, which carry the window's
// fields), runs on without recording, and leaves the file as it was. That the notice then
// goes and never comes back is tests/screen/SessionRecordingTest's, on a clock of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "screen/history/SessionStore.h"
#include "screen/ui/ConnectionNotices.h"
#include "screen/ui/LanguageTable.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HostSim.h"
#include "tests/support/OwnResources.h"
#include "tests/support/PluginUnderTest.h"
#include "tests/support/ScreenProgram.h"
#include "tests/support/ScreenSettings.h"
#include "tests/support/TempDir.h"
#include "tests/support/WebPeers.h"

namespace telvane::testing {
namespace {

namespace fs = std::filesystem;

// A file of one session and one lap, as an earlier run would have left it.
void WriteEarlierRun(const fs::path& file) {
    SessionStoreOptions options;
    options.path = file;
    SessionStore store(options);
    store.BeginSession({1, "Monza", "Formula Renault", "Ann", 5});
    LapRecord lap;
    lap.Number = 1;
    lap.LapTime = 90;
    store.AddLap(lap);
    store.Close();
    ASSERT_EQ(store.failure(), StoreFailure::None);
}

// The message's field as the page reads it: `"notice":{"t":"…"}` holds the text.
bool NoticeIn(const std::string& message, const std::string& text) {
    return message.find("\"notice\":{\"t\":\"" + text + "\"}") != std::string::npos;
}

TEST(SessionFileFault, TheNoticeSaysItOnceAndThePanelRunsOnLeavingTheFileAsItWas) {
    const LanguageTexts& english = *FindLanguage("English");
    const struct {
        const char* name;
        bool damaged;  // else read-only for the panel's user, who is not root
        std::string told;
    } cases[] = {
        {"damaged bytes", true, NoticeText(english, &LanguageTexts::MsgStoreStopped, english.MsgStoreCorrupt)},
        {"a file its user may not write", false,
         NoticeText(english, &LanguageTexts::MsgStoreStopped, english.MsgStoreReadOnly)},
    };
    UseFreshMappingName();
    HostSim host;
    ASSERT_TRUE(host.WaitUntilPublishing());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ::chmod(dir.path().c_str(), 0777);  // the settings stay writable for the panel's user
        const fs::path settings = dir / "rFactor Telvane.ini";
        const fs::path file = dir / "Telvane sessions.db";
        if (c.damaged) {
            StoreBytes(file, std::string(8192, '\x5A'));
        } else {
            WriteEarlierRun(file);
            ::chmod(file.c_str(), 0444);
        }
        const std::string before = StoredBytes(file);
        const std::uint16_t webPort = FreeLoopbackPort();
        WriteScreenSettings(settings, {.ScanTime = 50,
                                       .MoreOptions = {{"PanellWeb", "True"},
                                                       {"PortWeb", std::to_string(webPort)},
                                                       {"IPWeb", "127.0.0.1"}}});
        ::chmod(settings.c_str(), 0666);
        auto screen = StartScreenProgram(settings, c.damaged ? ChildProcess::User::Same : ChildProcess::User::Nobody);
        ASSERT_TRUE(screen->started());

        // The dashboard listens once the program has started.
        std::unique_ptr<PageClient> opened;
        for (int attempt = 0; attempt < 200 && !opened; ++attempt) {
            try {
                auto client = std::make_unique<PageClient>(webPort);
                if (client->Open()) opened = std::move(client);
            } catch (const std::exception&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        ASSERT_TRUE(opened);
        PageClient& page = *opened;
        int told = 0;
        std::optional<std::string> message;
        while (told == 0 && (message = page.Next())) told += NoticeIn(*message, c.told);
        ASSERT_EQ(told, 1) << (message ? *message : "no message");

        // The panel runs on: its messages keep coming (at least one a second), the notice
        // standing as it was told.
        for (int more = 0; more < 3; ++more) {
            message = page.Next();
            ASSERT_TRUE(message.has_value());
            EXPECT_TRUE(NoticeIn(*message, c.told)) << *message;
        }
        EXPECT_TRUE(screen->running());
        // One line on the error output, with SQLite's own words.
        const std::string errors = screen->errorOutput();
        const std::string line = "the session file is not recorded into";
        EXPECT_NE(errors.find(line), std::string::npos) << errors;
        EXPECT_EQ(errors.find(line), errors.rfind(line)) << errors;
        screen->Kill();
        EXPECT_EQ(StoredBytes(file), before);
    }
}

}  // namespace
}  // namespace telvane::testing
