/*
 * Builds each JSON answer by appending to one string. The member helpers write a key, its value
 * and a trailing comma, and Close turns the last of those commas into the closing bracket. A
 * nested object or array therefore needs a comma added after its own Close, so that the next
 * member can follow or the outer Close can replace it. The lap answer works out the quickest lap
 * once and measures each lap of the table against it.
 */
#include "screen/web/HistoryJson.h"

#include <algorithm>
#include <array>
#include <functional>

#include "screen/laps/FuelStrategy.h"
#include "screen/web/JsonText.h"

namespace telvane {
namespace {

// The key is written unescaped, so it must be plain text; the callers pass literals.
void Key(std::string& out, const char* key) {
    out += '"';
    out += key;
    out += "\":";
}

void Number(std::string& out, const char* key, double value) {
    Key(out, key);
    AppendJsonNumber(out, value);
    out += ',';
}

// Integers are written digit for digit, so large ids and millisecond times lose nothing by passing
// through a double.
void Whole(std::string& out, const char* key, std::int64_t value) {
    Key(out, key);
    out += std::to_string(value);
    out += ',';
}

void Flag(std::string& out, const char* key, bool value) {
    Key(out, key);
    out += value ? "true," : "false,";
}

// Names come from the session file and may hold quotes or backslashes, so the value goes through
// the JSON string writer.
void Text(std::string& out, const char* key, const std::string& value) {
    Key(out, key);
    AppendJsonString(out, value);
    out += ',';
}

// A missing value keeps its key and reads null, so the member is there either way.
void Maybe(std::string& out, const char* key, std::optional<double> value) {
    if (value) return Number(out, key, *value);
    Key(out, key);
    out += "null,";
}

void Wheels(std::string& out, const char* key, const std::array<float, kLapWheels>& wheels) {
    Key(out, key);
    out += '[';
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (i != 0) out += ',';
        AppendJsonNumber(out, wheels[i]);
    }
    out += "],";
}

// Replaces the comma after an object's last member with its closing brace.
void Close(std::string& out, char closing = '}') {
    // An object ending in "1," becomes "1}", while an empty list "[" has no comma to replace and
    // becomes "[]". The string must not be empty, which holds as callers have written an opening
    // bracket first.
    if (out.back() == ',') {
        out.back() = closing;
    } else {
        out += closing;
    }
}

// Writes the members without braces, so that a caller can add its own to the same object, as
// SessionsJson does with the lap count and best time.
void SessionMembers(std::string& out, const StoredSession& session) {
    Whole(out, "id", session.id);
    Whole(out, "started", session.info.StartedUnixMs);
    Text(out, "track", session.info.TrackName);
    Text(out, "vehicle", session.info.VehicleName);
    Text(out, "driver", session.info.DriverName);
}

// Leaves no comma after the closing brace; the caller adds it. With no quickest time given, the
// delta is null.
void LapObject(std::string& out, const StoredLap& stored, std::optional<double> quickest) {
    const LapRecord& lap = stored.lap;
    out += '{';
    Whole(out, "id", stored.id);
    Whole(out, "session", stored.sessionId);
    Whole(out, "lap", lap.Number);
    Number(out, "time", lap.LapTime);
    Maybe(out, "delta", DeltaToQuickest(stored, quickest));
    Flag(out, "complete", lap.Complete);
    Flag(out, "inLap", lap.InLap);
    Flag(out, "outLap", lap.OutLap);
    Flag(out, "garage", lap.Garage);
    Number(out, "fuelUsed", lap.FuelUsed);
    Number(out, "fuelLeft", lap.FuelEnd);
    Number(out, "refuelled", lap.Refuelled);
    Wheels(out, "tyreTemp", lap.TyreTempAverage);
    Wheels(out, "pressure", lap.TyrePressureAverage);
    Wheels(out, "wear", lap.TyreWearEnd);
    Wheels(out, "brakeTemp", lap.BrakeTempAverage);
    Number(out, "topSpeed", lap.TopSpeedKmh);
    Flag(out, "trace", stored.hasTrace);
    Close(out);
}

// Commas go between the values here, so no points gives "[]" without the help of Close.
void Channel(std::string& out, const char* key, const std::vector<TracePoint>& points,
             const std::function<double(const TracePoint&)>& value) {
    Key(out, key);
    out += '[';
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i != 0) out += ',';
        AppendJsonNumber(out, value(points[i]));
    }
    out += "],";
}

}  // namespace

std::optional<double> QuickestCompleteLap(std::span<const StoredLap> laps) {
    std::optional<double> quickest;
    for (const StoredLap& stored : laps) {
        // A time of zero or less is passed over even on a complete lap; otherwise it would win as
        // the quickest and spoil every delta.
        if (stored.lap.Complete && stored.lap.LapTime > 0 && (!quickest || stored.lap.LapTime < *quickest)) {
            quickest = stored.lap.LapTime;
        }
    }
    return quickest;
}

std::optional<double> DeltaToQuickest(const StoredLap& lap, std::optional<double> quickest) {
    // With a quickest of 91.0, a complete lap of 92.5 gives 1.5 and the quickest lap itself gives
    // 0. The tests on the lap match those in QuickestCompleteLap, so a lap that could not be the
    // quickest gets no delta.
    if (!quickest || !lap.lap.Complete || lap.lap.LapTime <= 0) return std::nullopt;
    return lap.lap.LapTime - *quickest;
}

std::string SessionsJson(const SessionsPage& page) {
    std::string out = "{";
    Whole(out, "page", page.page);
    Whole(out, "pageSize", page.pageSize);
    Whole(out, "total", page.total);
    Key(out, "sessions");
    out += '[';
    for (const SessionSummary& summary : page.sessions) {
        out += '{';
        SessionMembers(out, summary.session);
        Whole(out, "laps", summary.totals.laps);
        Maybe(out, "best", summary.totals.bestLapTime);
        Close(out);
        out += ',';
    }
    // Replaces the comma left by the last session. The string then ends in a bracket, so the next
    // Close appends its brace instead of replacing anything.
    Close(out, ']');
    Close(out);
    return out;
}

std::string LapsJson(const SessionLaps& laps) {
    std::string out = "{";
    Key(out, "session");
    if (laps.session) {
        out += '{';
        SessionMembers(out, *laps.session);
        Close(out);
        out += ',';
    } else {
        out += "null,";
    }
    // Serves both as the session's best and as the base of the deltas in the table below.
    const std::optional<double> quickest = QuickestCompleteLap(laps.laps);
    Maybe(out, "best", quickest);
    Key(out, "bestOnTrack");
    if (laps.bestOnTrack) {
        // This lap may come from another session, so it is given no quickest time and its delta is
        // null.
        LapObject(out, *laps.bestOnTrack, std::nullopt);
        out += ',';
    } else {
        out += "null,";
    }
    // Green laps: what the strategy averages, over the whole session.
    std::vector<LapRecord> records;
    records.reserve(laps.laps.size());
    for (const StoredLap& stored : laps.laps) records.push_back(stored.lap);
    Key(out, "green");
    // Passing the number of laps lets the average span all of them, and the floor of 1 keeps an
    // empty list from asking for zero laps.
    if (const auto average = AverageGreenLaps(records, static_cast<int>(std::max<std::size_t>(records.size(), 1)))) {
        out += '{';
        Whole(out, "laps", average->Laps);
        Number(out, "fuelPerLap", average->FuelPerLap);
        Number(out, "lapTime", average->LapTime);
        Close(out);
        out += ',';
    } else {
        out += "null,";
    }
    Flag(out, "truncated", laps.truncated);
    Key(out, "laps");
    out += '[';
    for (const StoredLap& stored : laps.laps) {
        LapObject(out, stored, quickest);
        out += ',';
    }
    Close(out, ']');
    Close(out);
    return out;
}

std::string TraceJson(const StoredLap& lap, const std::optional<StoredSession>& session,
                      const std::vector<TracePoint>& points) {
    std::string out = "{";
    Key(out, "lap");
    // A single lap has no others here to be measured against, so its delta is null.
    LapObject(out, lap, std::nullopt);
    out += ',';
    // Without a session the names are empty strings, not null, so these two members are always
    // text.
    Text(out, "track", session ? session->info.TrackName : std::string());
    Text(out, "vehicle", session ? session->info.VehicleName : std::string());
    Whole(out, "points", static_cast<std::int64_t>(points.size()));
    // Every channel walks the same points in the same order, so entry i of each array belongs to
    // one point and all the arrays have the length given in "points".
    Channel(out, "distance", points, [](const TracePoint& p) { return p.Distance; });
    Channel(out, "elapsed", points, [](const TracePoint& p) { return p.Elapsed; });
    Channel(out, "speed", points, [](const TracePoint& p) { return p.SpeedKmh; });
    Channel(out, "throttle", points, [](const TracePoint& p) { return p.Throttle; });
    Channel(out, "brake", points, [](const TracePoint& p) { return p.Brake; });
    Channel(out, "gear", points, [](const TracePoint& p) { return p.Gear; });
    Channel(out, "rpm", points, [](const TracePoint& p) { return p.EngineRpm; });
    Channel(out, "steering", points, [](const TracePoint& p) { return p.Steering; });
    Close(out);
    return out;
}

}  // namespace telvane
