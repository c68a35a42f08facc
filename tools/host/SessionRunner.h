// Plays a SessionModel into a plugin object through a PluginHost, in the host's order.
#pragma once

#include "tools/host/PluginHost.h"
#include "tools/host/SessionModel.h"

#include <atomic>

namespace telvane {

struct RunOptions {
    double TelemetryRate = 90.0;  // telemetry updates per real second
    double ScoringRate = 5.0;     // scoring updates per real second
    double Speedup = 1.0;         // simulated seconds per real second
    double Duration = 0.0;        // real seconds; 0 plays until `stop` is set
};

// Start-up, one scoring update, one telemetry update (which publishes what the
// scoring brought), shut-down. The host's object must have been created.
void PlayOnce(PluginHost& host, SessionModel& session);

// Start-up, then the session in real time: realtime changes as they happen, scoring
// and telemetry updates at their rates, until `stop` is set or the duration is over;
// then realtime ends if it had begun, and shut-down. The object must have been created.
void PlayLive(PluginHost& host, SessionModel& session, const RunOptions& options,
              const std::atomic<bool>& stop);

}  // namespace telvane
