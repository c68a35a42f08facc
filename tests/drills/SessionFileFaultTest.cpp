// A session file the panel cannot record into, made so before it starts: damaged bytes,
// a file its user may not write, or a file of a newer panel. TelvaneScreen beside the host simulator says so once,
// in its notice (read here from its dashboard's messages, which carry the window's
// fields), runs on without recording, and leaves the file as it was. That the notice then
// goes and never comes back is tests/screen/SessionRecordingTest's, on a clock of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "screen/ui/LanguageTable.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HostSim.h"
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

TEST(SessionFileFault, TheNoticeSaysItOnceAndThePanelRunsOnLeavingTheFileAsItWas) {
    const LanguageTexts& english = *FindLanguage("English");
    UseFreshMappingName();
    HostSim host;
    ASSERT_TRUE(host.WaitUntilPublishing());
    for (const auto& c : kSessionFileFaults) {
        SCOPED_TRACE(c.name);
        const std::string told = SessionFileFaultNotice(english, c.fault);
        TempDir dir;
        ::chmod(dir.path().c_str(), 0777);  // the settings stay writable for the panel's user
        const fs::path settings = dir / "rFactor Telvane.ini";
        const fs::path file = dir / "Telvane sessions.db";
        MakeSessionFileFault(file, c.fault);
        const std::string before = StoredBytes(file);
        const std::uint16_t webPort = FreeLoopbackPort();
        WriteScreenSettings(settings, {.ScanTime = 50,
                                       .MoreOptions = {{"PanellWeb", "True"},
                                                       {"PortWeb", std::to_string(webPort)},
                                                       {"IPWeb", "127.0.0.1"}}});
        ::chmod(settings.c_str(), 0666);
        auto screen = StartScreenProgram(settings, c.byAnotherUser ? ChildProcess::User::Nobody : ChildProcess::User::Same);
        ASSERT_TRUE(screen->started());

        // The dashboard listens once the program has started.
        std::unique_ptr<PageClient> opened = OpenPageWhenListening(webPort, std::chrono::seconds(10));
        ASSERT_TRUE(opened);
        PageClient& page = *opened;
        int toldTimes = 0;
        std::optional<std::string> message;
        while (toldTimes == 0 && (message = page.Next())) toldTimes += NoticeIn(*message, told);
        ASSERT_EQ(toldTimes, 1) << (message ? *message : "no message");

        // The panel runs on: its messages keep coming (at least one a second), the notice
        // standing as it was told.
        for (int more = 0; more < 3; ++more) {
            message = page.Next();
            ASSERT_TRUE(message.has_value());
            EXPECT_TRUE(NoticeIn(*message, told)) << *message;
        }
        EXPECT_TRUE(screen->running());
        // One line on the error output, with SQLite's own words.
        const std::string errors = screen->errorOutput();
        const std::string line = kNotRecordedLine;
        EXPECT_NE(errors.find(line), std::string::npos) << errors;
        EXPECT_EQ(errors.find(line), errors.rfind(line)) << errors;
        screen->Kill();
        EXPECT_EQ(StoredBytes(file), before);
    }
}

}  // namespace
}  // namespace telvane::testing
