// The reading end of the session file: a read-only connection of its own, for the
// dashboard server's thread and the strategy at start-up, beside the writer's. In WAL
// mode it reads the last committed state without holding the writer up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "screen/history/SqliteConnection.h"
#include "screen/laps/LapTypes.h"

namespace telvane {

struct StoredSession {
    std::int64_t id = 0;
    SessionInfo info;
};

// What the sessions list shows of a session's laps.
struct SessionTotals {
    std::int64_t laps = 0;
    std::optional<double> bestLapTime;  // the quickest complete lap, seconds
};

struct StoredLap {
    std::int64_t id = 0;
    std::int64_t sessionId = 0;
    LapRecord lap;  // its Trace filled only where a query says so
    bool hasTrace = false;
};

class SessionReader {
public:
    // Throws SqliteError when the file cannot be opened or read.
    explicit SessionReader(const std::filesystem::path& path);

    // Newest first: `count` sessions after skipping the first `offset`.
    std::vector<StoredSession> Sessions(int offset, int count);
    // How many sessions the file holds.
    std::int64_t SessionCount();
    // One session; nothing for an id the file does not hold.
    std::optional<StoredSession> Session(std::int64_t sessionId);
    SessionTotals Totals(std::int64_t sessionId);
    // The laps of one session in the order they were driven, without traces; at most
    // `limit` of them when it is not negative.
    std::vector<StoredLap> Laps(std::int64_t sessionId, int limit = -1);
    // One lap without its trace; nothing for an id the file does not hold.
    std::optional<StoredLap> Lap(std::int64_t lapId);
    // The quickest complete lap of a car on a track, with its trace (empty when the size
    // cap took it, or when it is damaged).
    std::optional<StoredLap> BestLap(const std::string& track, const std::string& vehicle);
    // The last `count` complete laps of a car on a track, newest first, without traces.
    std::vector<StoredLap> LastCompleteLaps(const std::string& track, const std::string& vehicle, int count);
    // One lap's trace; nothing when it has none or it cannot be decoded.
    std::optional<std::vector<TracePoint>> Trace(std::int64_t lapId);

    SqliteConnection& connection() { return connection_; }

private:
    std::vector<StoredLap> LapRows(SqliteStatement& statement);

    SqliteConnection connection_;
};

}  // namespace telvane
