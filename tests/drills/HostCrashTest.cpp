// The simulator's process killed with SIGKILL, so its plugin never clears its flag, and
// started again: a display program attached to its record tells the crash by the
// writer's liveness token, and follows the new process as soon as it publishes.
#include <gtest/gtest.h>

#include <QPushButton>

#include <chrono>
#include <functional>

#include "screen/ui/LanguageTable.h"
#include "shared/NamedMapping.h"
#include "tests/support/ScreenProgram.h"
#include "tests/support/RelayFixture.h"
#include "tests/support/WaitFor.h"

namespace telvane::testing {
namespace {

// The simulated car spends its first seconds in the garage; this deadline covers them.
constexpr int kPastTheGarageMs = 15000;

// Out of the garage: the ignition is lit and the car's readouts are written.
bool Driving(InProcessScreen& screen) {
    return screen.app().mainWindow().command1(6)->isEnabled() && !screen.text(Ctl::Label30).empty();
}

bool TicksPass(InProcessScreen& screen, int count) {
    const int from = screen.ticks();
    return WaitFor([&] { return screen.ticks() >= from + count; });
}

// The screen's tick at the end of which the test's own reader first found the record
// as `published` says, and its first tick that showed it as `shown` says. The reader
// holds the mapping once it has opened it.
class TicksUntilShown {
public:
    TicksUntilShown(InProcessScreen& screen, std::function<bool(const SharedTelemetryRecord&)> published,
                    std::function<bool()> shown)
        : screen_(screen) {
        screen.afterEachTick([this, published = std::move(published), shown = std::move(shown)] {
            SharedTelemetryRecord record{};
            if (published_ < 0 && reader_.Open(RecordMappingName()) && reader_.Map() && reader_.CopyTo(record) &&
                published(record)) {
                published_ = screen_.ticks();
            }
            if (shown_ < 0 && shown()) shown_ = screen_.ticks();
        });
    }
    ~TicksUntilShown() { screen_.afterEachTick({}); }
    TicksUntilShown(const TicksUntilShown&) = delete;
    TicksUntilShown& operator=(const TicksUntilShown&) = delete;
    bool seen() const { return published_ >= 0 && shown_ >= 0; }
    // Ticks from the publish to the screen showing it: 0 when the tick that read the
    // record already found it, 1 when the publish came just after.
    int lag() const { return shown_ - published_; }

private:
    InProcessScreen& screen_;
    MappingReader reader_;
    int published_ = -1;
    int shown_ = -1;
};

using HostCrash = RelayFixture;

class HostCrashAtInterval : public RelayFixture, public ::testing::WithParamInterface<int> {};

// The simulator's process dies with its flag still set: the attached screen shows it
// not running on its next tick, and its relay client follows with the not-running frame.
TEST_P(HostCrashAtInterval, TheAttachedScreenAndItsClientShowNotRunningOnTheNextTick) {
    const LanguageTexts& english = *FindLanguage("English");
    StartHostSim();
    auto screen = StartApp("screen", {.Language = "English", .ScanTime = GetParam(), .Mode = 1});
    auto viewer = StartApp("viewer", {.Mode = 2});
    ASSERT_TRUE(WaitFor([&] { return viewer->text(Ctl::Label1) == english.TextRunning; }, 10000));
    ASSERT_EQ(screen->text(Ctl::Label1), english.TextRunning);

    hostSim->Kill();
    const int killedAt = screen->ticks();
    const auto killed = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor([&] { return screen->text(Ctl::Label1) == english.TextNotRunning; }, 10000));
    // Reported for the record, not judged: the bound is in ticks.
    RecordProperty("ms_from_kill_to_not_running",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - killed)
                                        .count()));
    // The tick under way at the kill may still have read the record; the next one sees
    // the writer gone.
    EXPECT_LE(screen->ticks() - killedAt, 2);
    EXPECT_TRUE(WaitFor([&] { return viewer->text(Ctl::Label1) == english.TextNotRunning; }, 10000));
    // It stays so: nothing publishes any more.
    ASSERT_TRUE(TicksPass(*screen, 2));
    EXPECT_EQ(screen->text(Ctl::Label1), english.TextNotRunning);
    EXPECT_FALSE(screen->app().attached());
}

INSTANTIATE_TEST_SUITE_P(Refresh, HostCrashAtInterval, ::testing::Values(10, 500),
                         [](const auto& info) { return std::to_string(info.param) + "ms"; });

// A TelvaneScreen program of its own relays what its window shows to a client in this
// process; once both it and the simulator are gone, the record is gone, and a screen
// started afterwards attaches on the tick after the simulator's first publish.
TEST_F(HostCrash, AScreenProgramFollowsTheCrashAndALaterScreenTheSimulatorStartedAgain) {
    const LanguageTexts& english = *FindLanguage("English");
    StartHostSim();
    WriteScreenSettings(SettingsFile("screen"), {.Language = "English", .Mode = 1, .Port = port});
    auto screen = StartScreenProgram(SettingsFile("screen"));
    ASSERT_TRUE(screen->started());
    auto viewer = StartApp("viewer", {.Mode = 2});
    ASSERT_TRUE(WaitFor([&] { return Driving(*viewer); }, kPastTheGarageMs)) << screen->errorOutput();

    hostSim->Kill();
    EXPECT_TRUE(WaitFor([&] { return viewer->text(Ctl::Label1) == english.TextNotRunning; }, 10000));
    EXPECT_TRUE(screen->running());

    screen->Kill();
    auto after = StartApp("after", {.Language = "English", .Mode = 0});
    ASSERT_TRUE(TicksPass(*after, 3));
    EXPECT_EQ(after->text(Ctl::Label1), english.TextNotRunning);
    EXPECT_FALSE(after->app().attached());

    const TicksUntilShown attach(
        *after, [](const SharedTelemetryRecord& record) { return record.PluginAlive == 1; },
        [&] { return after->text(Ctl::Label1) == english.TextRunning; });
    hostSim = std::make_unique<HostSim>();
    ASSERT_TRUE(hostSim->started());
    ASSERT_TRUE(WaitFor([&] { return attach.seen(); })) << hostSim->errorOutput();
    EXPECT_LE(attach.lag(), 1);
    EXPECT_TRUE(after->app().attached());
    EXPECT_TRUE(WaitFor([&] { return Driving(*after); }, kPastTheGarageMs));
}

// The screen that saw the crash attaches again on the tick after the new simulator's
// first publish, and goes on with its readings.
TEST_F(HostCrash, TheScreenThatSawTheCrashAttachesAgainToTheSimulatorStartedAgain) {
    StartHostSim();
    auto screen = StartApp("screen", {.Language = "English", .Mode = 0});
    ASSERT_TRUE(WaitFor([&] { return Driving(*screen); }, kPastTheGarageMs));

    hostSim->Kill();
    ASSERT_TRUE(WaitFor([&] { return screen->text(Ctl::Label1) == screen->app().texts().TextNotRunning; }));

    const TicksUntilShown follow(
        *screen, [](const SharedTelemetryRecord& record) { return record.PluginAlive == 1; },
        [&] { return screen->text(Ctl::Label1) == screen->app().texts().TextRunning; });
    ChildProcess restarted(BuiltProgram("TelvaneHostSim"), {"--speedup", "2"});
    ASSERT_TRUE(restarted.started());
    ASSERT_TRUE(WaitFor([&] { return follow.seen(); })) << restarted.errorOutput();
    EXPECT_LE(follow.lag(), 1);
    EXPECT_TRUE(WaitFor([&] { return Driving(*screen); }, kPastTheGarageMs)) << restarted.errorOutput();
}

}  // namespace
}  // namespace telvane::testing
