// The simulator's process killed with SIGKILL, so its plugin never shuts down, and
// started again: what a display program attached to its record shows meanwhile, what
// one started afterwards shows, and how soon either follows the new process.
#include <gtest/gtest.h>

#include <QPushButton>

#include <functional>

#include "screen/ui/LanguageTable.h"
#include "shared/NamedMapping.h"
#include "tests/drills/ScreenProgram.h"
#include "tests/process/RelayFixture.h"
#include "tests/process/WindowState.h"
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

bool FramesArrive(InProcessScreen& screen, int count) {
    const int from = screen.arrivals();
    return WaitFor([&] { return screen.arrivals() >= from + count; });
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

// A TelvaneScreen program attached to the record relays what its window shows to a
// client in this process, which shows it in turn.
TEST_F(HostCrash, AnAttachedScreenKeepsItsLastValuesRunningAndAScreenStartedAfterItShowsNotRunning) {
    const LanguageTexts& english = *FindLanguage("English");
    StartHostSim();
    WriteScreenSettings(SettingsFile("screen"), {.Language = "English", .Mode = 1, .Port = port});
    auto screen = StartScreenProgram(SettingsFile("screen"));
    ASSERT_TRUE(screen->started());
    auto viewer = StartApp("viewer", {.Mode = 2});
    ASSERT_TRUE(WaitFor([&] { return Driving(*viewer); }, kPastTheGarageMs)) << screen->errorOutput();

    hostSim->Kill();
    ASSERT_TRUE(FramesArrive(*viewer, 3));  // past anything published before the end
    const WindowState last = MainWindowState(viewer->app());
    ASSERT_TRUE(FramesArrive(*viewer, 5));
    EXPECT_EQ(MainWindowState(viewer->app()), last);
    EXPECT_EQ(viewer->text(Ctl::Label1), english.TextRunning);
    EXPECT_TRUE(screen->running());

    // Once the last program holding the record has ended too, the record is gone.
    screen->Kill();
    auto after = StartApp("after", {.Language = "English", .Mode = 0});
    ASSERT_TRUE(TicksPass(*after, 3));
    EXPECT_EQ(after->text(Ctl::Label1), english.TextNotRunning);
    EXPECT_FALSE(after->app().attached());

    // The simulator comes back: the next tick after its first publish attaches.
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

// The new simulator joins the record the screen still holds, so the screen goes on
// with the new process's readings without having to attach again.
TEST_F(HostCrash, AScreenStillAttachedFollowsTheSimulatorStartedAgain) {
    StartHostSim();
    auto screen = StartApp("screen", {.Language = "English", .Mode = 0});
    ASSERT_TRUE(WaitFor([&] { return Driving(*screen); }, kPastTheGarageMs));

    hostSim->Kill();
    ASSERT_TRUE(TicksPass(*screen, 2));
    const WindowState last = MainWindowState(screen->app());
    ASSERT_TRUE(TicksPass(*screen, 5));
    EXPECT_EQ(MainWindowState(screen->app()), last);
    EXPECT_EQ(screen->text(Ctl::Label1), screen->app().texts().TextRunning);
    EXPECT_TRUE(screen->app().attached());

    // The new car starts in its garage: out of real time, so the ignition goes dark.
    const TicksUntilShown follow(
        *screen, [](const SharedTelemetryRecord& record) { return record.PluginAlive == 1 && record.InRealtime == 0; },
        [&] { return !screen->app().mainWindow().command1(6)->isEnabled(); });
    ChildProgram restarted(QStringLiteral("TelvaneHostSim"), {QStringLiteral("--speedup"), QStringLiteral("2")});
    ASSERT_TRUE(restarted.started());
    ASSERT_TRUE(WaitFor([&] { return follow.seen(); })) << restarted.errorOutput();
    EXPECT_LE(follow.lag(), 1);
    EXPECT_EQ(screen->text(Ctl::Label1), screen->app().texts().TextRunning);
    EXPECT_TRUE(WaitFor([&] { return Driving(*screen); }, kPastTheGarageMs)) << restarted.errorOutput();
}

}  // namespace
}  // namespace telvane::testing
