#include "tools/host/SessionRunner.h"

#include "tools/host/TickSchedule.h"

#include <chrono>
#include <thread>

namespace telvane {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// How far behind its schedule the loop may fall before it drops the missed ticks: about
// five ticks at the default rate, so a hold or a starved moment is never played through
// in a burst (at --speedup 50 this is 2.5 simulated seconds at most).
constexpr auto kMostBehind = std::chrono::milliseconds(50);

// Lets the plugin know when the player's realtime phase begins or ends.
void FollowRealtime(PluginHost& host, const SessionModel& session, bool& inRealtime) {
    // The caller's flag holds what the host was last told, so begin and end calls strictly
    // alternate.
    if (session.InRealtime() == inRealtime) {
        return;
    }
    inRealtime = session.InRealtime();
    if (inRealtime) {
        host.RealtimeBegins();
    } else {
        host.RealtimeEnds();
    }
}

}  // namespace

void PlayOnce(PluginHost& host, SessionModel& session) {
    host.Startup();
    host.Scoring(session.ScoringRecord());
    host.Telemetry(session.TelemetryRecord());
    host.Shutdown();
}

void PlayLive(PluginHost& host, SessionModel& session, const RunOptions& options,
              const std::atomic<bool>& stop) {
    host.Startup();
    const double tickSeconds = 1.0 / options.TelemetryRate;
    const double scoringInterval = 1.0 / options.ScoringRate;
    const double simulatedPerTick = options.Speedup / options.TelemetryRate;
    const Clock::time_point began = Clock::now();
    TickSchedule schedule(began, std::chrono::duration_cast<Clock::duration>(Seconds(tickSeconds)), kMostBehind);
    double nextScoring = 0.0;
    bool inRealtime = false;
    for (long long n = 0; !stop.load(); ++n) {
        const Clock::time_point due = schedule.Next(Clock::now());
        std::this_thread::sleep_until(due);
        if (options.Duration > 0.0 && Seconds(due - began).count() >= options.Duration) {
            break;
        }
        if (n > 0) {
            session.Advance(simulatedPerTick);
        }
        FollowRealtime(host, session, inRealtime);
        // Scoring keeps its rate to the ticks played, not to the clock, which a hold skips.
        if (n * tickSeconds >= nextScoring) {
            host.Scoring(session.ScoringRecord());
            nextScoring += scoringInterval;
        }
        host.Telemetry(session.TelemetryRecord());
    }
    if (inRealtime) {
        host.RealtimeEnds();
    }
    host.Shutdown();
}

}  // namespace telvane
