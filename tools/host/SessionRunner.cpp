/*
 * Feeds a session to the plugin host, either as a single round of updates or paced by the steady
 * clock. In live play each tick advances the model, reports a change of realtime, sends scoring if
 * it is due and then telemetry, so telemetry follows the scoring of the same moment.
 */
#include "tools/host/SessionRunner.h"

#include <chrono>
#include <thread>

namespace telvane {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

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
    const Seconds tick(1.0 / options.TelemetryRate);
    const double scoringInterval = 1.0 / options.ScoringRate;
    const double simulatedPerTick = options.Speedup / options.TelemetryRate;
    Clock::time_point start = Clock::now();
    double nextScoring = 0.0;
    bool inRealtime = false;
    for (long long n = 0; !stop.load(); ++n) {
        // Counted from the start rather than from the last tick, so sleep errors don't add up;
        // after a late tick the next ones follow at once until caught up.
        const Clock::time_point due = start + std::chrono::duration_cast<Clock::duration>(tick * n);
        std::this_thread::sleep_until(due);
        const double elapsed = Seconds(due - start).count();
        if (options.Duration > 0.0 && elapsed >= options.Duration) {
            break;
        }
        if (n > 0) {
            session.Advance(simulatedPerTick);
        }
        FollowRealtime(host, session, inRealtime);
        // With rates of 90 and 5 this falls due about every 18th tick. At most one scoring update
        // goes out per tick, whatever ScoringRate asks for.
        if (elapsed >= nextScoring) {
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
