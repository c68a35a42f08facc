/*
 * Turns a request's target into a finished answer with status, content type and body. Answer
 * limits the query's length and hands over to Route, which matches the path exactly and checks its
 * one parameter before it asks Reader for the session file. Reader opens the file on first need
 * and keeps it for later requests, until an exception makes Answer drop it. That reader is shared
 * between calls without a lock, so calls on one object must not overlap.
 */
#include "screen/web/HistoryEndpoints.h"

#include <limits>
#include <system_error>

#include "screen/history/SessionReader.h"
#include "screen/web/ApiQuery.h"
#include "screen/web/HistoryCsv.h"
#include "screen/web/HistoryJson.h"
#include "screen/web/TraceThinning.h"

namespace telvane {
namespace {

constexpr std::string_view kApiPrefix = "/api/";
constexpr const char* kJson = "application/json; charset=utf-8";
constexpr const char* kCsv = "text/csv; charset=utf-8";
constexpr std::int64_t kMaxId = std::numeric_limits<std::int64_t>::max();

ApiAnswer Json(std::string body) { return {200, kJson, std::move(body), {}}; }

// The reason goes into the JSON unescaped, so it must hold no quote, backslash or control
// character; the callers here pass plain literals.
ApiAnswer Refused(int status, std::string_view why) {
    return {status, kJson, "{\"error\":\"" + std::string(why) + "\"}", {}};
}

ApiAnswer Csv(std::string body, std::string fileName) { return {200, kCsv, std::move(body), std::move(fileName)}; }

// No file and an unknown session both come back as an empty result, so the lap endpoints answer
// those with 200 and an empty table, not 404.
SessionLaps LapsOf(SessionReader* reader, std::int64_t sessionId) {
    SessionLaps laps;
    if (reader == nullptr) return laps;
    laps.session = reader->Session(sessionId);
    if (!laps.session) return laps;
    // One more than answered tells that there were more.
    laps.laps = reader->Laps(sessionId, kMaxLapsAnswered + 1);
    // With 2001 laps read, the last is dropped and the flag set; with exactly 2000 nothing is cut
    // and the flag stays false.
    if (laps.laps.size() > static_cast<std::size_t>(kMaxLapsAnswered)) {
        laps.laps.resize(kMaxLapsAnswered);
        laps.truncated = true;
    }
    if (auto best = reader->BestLap(laps.session->info.TrackName, laps.session->info.VehicleName)) {
        // The lap table tells only whether a lap has a trace, so the points need not be carried
        // along.
        best->lap.Trace.clear();
        laps.bestOnTrack = std::move(best);
    }
    return laps;
}

}  // namespace

// A target shorter than the prefix is compared as it is and gives false, as "/api" does.
bool IsApiTarget(std::string_view target) { return target.substr(0, kApiPrefix.size()) == kApiPrefix; }

HistoryEndpoints::HistoryEndpoints(std::filesystem::path sessionFile) : sessionFile_(std::move(sessionFile)) {}

// Defined here because the header only declares SessionReader, and unique_ptr needs the complete
// type to delete it.
HistoryEndpoints::~HistoryEndpoints() = default;

ApiAnswer HistoryEndpoints::Answer(std::string_view target, bool imperial) {
    const ApiTarget parts = SplitTarget(target);
    if (parts.query.size() > kMaxApiQueryBytes) return Refused(400, "query too long");
    try {
        return Route(parts.path, parts.query, imperial);
    } catch (const std::exception&) {
        // Locked past the reader's wait, damaged, replaced: the next request opens it afresh.
        reader_.reset();
        return Refused(503, "session file unreadable");
    }
}

SessionReader* HistoryEndpoints::Reader() {
    if (reader_) return reader_.get();
    std::error_code ec;
    // A missing file is not remembered, so one that appears later is found by the next request.
    // With the error code, a failed check reads as no file instead of throwing.
    if (sessionFile_.empty() || !std::filesystem::is_regular_file(sessionFile_, ec)) return nullptr;
    reader_ = std::make_unique<SessionReader>(sessionFile_);
    return reader_.get();
}

ApiAnswer HistoryEndpoints::Route(std::string_view path, std::string_view query, bool imperial) {
    if (path == "/api/sessions") {
        const auto page = OnlyNumberParameter(query, "page", kMaxSessionsPage);
        if (!page) return Refused(400, "page wanted");
        // These zeros and the empty list are the whole answer when there is no file.
        SessionsPage answer{*page, kSessionsPerPage, 0, {}};
        if (SessionReader* reader = Reader()) {
            answer.total = reader->SessionCount();
            // Pages count from 0, so page 3 starts at 60. The limit on the page number keeps the
            // product well within an int.
            for (StoredSession& session :
                 reader->Sessions(static_cast<int>(*page * kSessionsPerPage), kSessionsPerPage)) {
                // The totals are fetched before the session is moved into the answer on the next
                // line.
                const SessionTotals totals = reader->Totals(session.id);
                answer.sessions.push_back({std::move(session), totals});
            }
        }
        return Json(SessionsJson(answer));
    }
    if (path == "/api/laps" || path == "/api/laps.csv") {
        const auto session = OnlyNumberParameter(query, "session", kMaxId);
        if (!session) return Refused(400, "session wanted");
        SessionLaps laps = LapsOf(Reader(), *session);
        if (path == "/api/laps") return Json(LapsJson(laps));
        return Csv(LapsCsv(laps.laps, imperial), "laps-session-" + std::to_string(*session) + ".csv");
    }
    if (path == "/api/trace" || path == "/api/trace.csv") {
        const auto lapId = OnlyNumberParameter(query, "lap", kMaxId);
        if (!lapId) return Refused(400, "lap wanted");
        SessionReader* reader = Reader();
        const std::optional<StoredLap> lap = reader ? reader->Lap(*lapId) : std::nullopt;
        // This also catches a null reader, so the code below can use the pointer unchecked.
        if (!lap) return Refused(404, "no such lap");
        // A lap without a trace gives an empty list: a CSV with headings only, or empty channels
        // in the JSON.
        const std::vector<TracePoint> trace = reader->Trace(*lapId).value_or(std::vector<TracePoint>{});
        if (path == "/api/trace.csv") {
            return Csv(TraceCsv(ThinTrace(trace, kTraceCsvPoints), imperial), "trace-lap-" + std::to_string(*lapId) + ".csv");
        }
        return Json(TraceJson(*lap, reader->Session(lap->sessionId), ThinTrace(trace, kTraceChartPoints)));
    }
    return Refused(404, "no such endpoint");
}

}  // namespace telvane
