// The history pages' JSON answers, built from what the session file's reader returns.
// Values go out as stored: metric and SI (seconds, litres, °C, kPa, km/h); the pages
// convert for the panel's units. Pure functions, so each answer is tested without a
// server or a file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "screen/history/SessionReader.h"

namespace telvane {

struct SessionSummary {
    StoredSession session;
    SessionTotals totals;
};

struct SessionsPage {
    std::int64_t page = 0;
    int pageSize = 0;
    std::int64_t total = 0;  // sessions in the file
    std::vector<SessionSummary> sessions;
};

struct SessionLaps {
    std::optional<StoredSession> session;  // none: no such session (or no file)
    std::vector<StoredLap> laps;
    bool truncated = false;                // more laps than an answer carries
    std::optional<StoredLap> bestOnTrack;  // the car's quickest lap on the track, any session
};

// The quickest complete lap of these, seconds.
std::optional<double> QuickestCompleteLap(std::span<const StoredLap> laps);
// A complete lap's time less the quickest; none for a lap that is not complete.
std::optional<double> DeltaToQuickest(const StoredLap& lap, std::optional<double> quickest);

std::string SessionsJson(const SessionsPage& page);
// The lap table with each lap's delta, and the fuel over the session's green laps.
std::string LapsJson(const SessionLaps& laps);
// One lap with its trace as one array per channel, the points given (thinned already).
std::string TraceJson(const StoredLap& lap, const std::optional<StoredSession>& session,
                      const std::vector<TracePoint>& points);

}  // namespace telvane
