// The plugin shut down and started again inside one host process, as the simulator
// does between sessions: the real library in this process, driven through the host's
// table, and the display program's ticks run by hand.
#include "tests/support/AppFixture.h"

#include <cmath>

#include "tools/host/SessionModel.h"

namespace telvane::testing {
namespace {

using PluginRestart = AppFixture;

// The readouts that follow the record whatever the session does.
void ExpectShows(TelvaneApp& app, const SharedTelemetryRecord& published) {
    ControlSurface& surface = app.surface();
    EXPECT_EQ(surface.text(Ctl::Label1), app.texts().TextRunning);
    EXPECT_EQ(surface.text(Ctl::Label14), std::to_string(published.Gear));
    EXPECT_EQ(surface.text(Ctl::Label2), std::to_string(std::lrint(published.TyreTemp[0][0] - 273.15)));
    EXPECT_EQ(surface.text(Ctl::Label32), std::to_string(published.LapCount));
}

TEST_F(PluginRestart, TheProgramFollowsTheRecordThroughShutdownAndStartUpAgain) {
    const struct {
        const char* name;
        bool tickBetween;  // the program's ticks see the shutdown before the start-up
        bool newObject;    // the host destroys the object and makes a new one meanwhile
    } cases[] = {
        {"started again after the program saw the shutdown", true, false},
        {"started again before the program's next tick", false, false},
        {"a new object started after the old one was destroyed", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PluginUnderTest plugin;  // a mapping name of its own, read by the program too
        PluginHost& host = plugin.Host();
        SessionModel session(7);
        const auto drive = [&](double seconds) {
            session.Advance(seconds);
            host.Scoring(session.ScoringRecord());
            host.Telemetry(session.TelemetryRecord());
        };
        ASSERT_TRUE(Start());

        host.Startup();
        while (!session.InRealtime()) session.Advance(0.5);
        host.RealtimeBegins();
        drive(20);
        app->Timer1_Tick();
        ExpectShows(*app, plugin.Published());

        host.RealtimeEnds();
        host.Shutdown();
        if (c.tickBetween) {
            app->Timer1_Tick();  // the copy with the plugin not alive is seen one cycle late
            app->Timer1_Tick();
            EXPECT_EQ(Text(Ctl::Label1), app->texts().TextNotRunning);
            EXPECT_FALSE(app->attached());
        }
        if (c.newObject) {
            host.Destroy();
            ASSERT_TRUE(host.Create());
        }
        host.Startup();
        host.RealtimeBegins();
        drive(45);
        app->Timer1_Tick();
        EXPECT_TRUE(app->attached());
        ExpectShows(*app, plugin.Published());
        drive(5);
        app->Timer1_Tick();
        ExpectShows(*app, plugin.Published());
    }
}

}  // namespace
}  // namespace telvane::testing
