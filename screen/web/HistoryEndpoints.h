// The history pages' read-only endpoints, answered from the session file:
//   /api/sessions?page=N    newest first, kSessionsPerPage a page
//   /api/laps?session=ID    a session's lap table, deltas and green-lap fuel
//   /api/trace?lap=ID       a lap's trace, thinned to kTraceChartPoints
//   /api/laps.csv?session=ID, /api/trace.csv?lap=ID   the same as downloads, in the
//                           panel's units
// On the dashboard server's thread, through a read-only connection of its own that is
// opened when first needed, so the panel's writer goes on meanwhile (WAL). No file (yet)
// reads as an empty file. A request that is not exactly one of these gets 400 or 404;
// every answer is bounded.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace telvane {

class SessionReader;

inline constexpr int kSessionsPerPage = 20;
inline constexpr std::int64_t kMaxSessionsPage = 100000;
inline constexpr int kMaxLapsAnswered = 2000;         // laps of one session in an answer
inline constexpr std::size_t kTraceChartPoints = 500;  // per channel, for the charts
inline constexpr std::size_t kTraceCsvPoints = 20000;  // per download

struct ApiAnswer {
    int status = 200;
    std::string contentType;
    std::string body;
    std::string fileName;  // a download's name, for Content-Disposition; empty otherwise
};

// True for the targets the endpoints answer (the path begins with /api/).
bool IsApiTarget(std::string_view target);

class HistoryEndpoints {
public:
    // An empty path: no session file, every list empty.
    explicit HistoryEndpoints(std::filesystem::path sessionFile);
    ~HistoryEndpoints();
    HistoryEndpoints(const HistoryEndpoints&) = delete;
    HistoryEndpoints& operator=(const HistoryEndpoints&) = delete;

    // Never throws: a file that cannot be read gives 503, and is opened again next time.
    // The downloads are in imperial units when `imperial`, else metric as stored.
    ApiAnswer Answer(std::string_view target, bool imperial = false);

private:
    ApiAnswer Route(std::string_view path, std::string_view query, bool imperial);
    SessionReader* Reader();

    std::filesystem::path sessionFile_;
    std::unique_ptr<SessionReader> reader_;
};

}  // namespace telvane
