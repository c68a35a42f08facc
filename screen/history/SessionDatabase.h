// The writing end of the session file, on whatever thread owns it (the store's writer
// thread). Opening checks the file before changing anything in it, so a file that is not
// ours to write (locked, read-only, damaged, newer) is left byte for byte as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "screen/history/SqliteConnection.h"
#include "screen/laps/LapTypes.h"

namespace telvane {

struct SessionDatabaseOptions {
    // How long a write waits for another program's lock before the file counts as locked.
    int busyTimeoutMs = 2000;
    // When not 0, SQLite's max_page_count: the file cannot grow past this many pages, as
    // on a full disk (the full-disk case is tested this way).
    std::int64_t pageCountLimit = 0;
};

class SessionDatabase {
public:
    // Opens or creates the file, in WAL mode, and brings its tables up to date. Throws
    // SqliteError, or StoreFailed for a file this program must not write.
    SessionDatabase(const std::filesystem::path& path, const SessionDatabaseOptions& options = {});
    ~SessionDatabase();
    SessionDatabase(const SessionDatabase&) = delete;
    SessionDatabase& operator=(const SessionDatabase&) = delete;

    // The new session's id.
    std::int64_t AddSession(const SessionInfo& session);
    // The lap and, for a complete lap with points, its trace, in one transaction; the
    // new lap's id.
    std::int64_t AddLap(std::int64_t sessionId, const LapRecord& lap);

    // Bytes of the file in use: its pages less the free ones SQLite will fill again.
    std::int64_t UsedBytes();
    // Deletes the traces of the first-recorded laps, then, when no trace is left, those
    // laps, until UsedBytes() is at most `capBytes` or nothing is left to delete.
    void EnforceSizeCap(std::int64_t capBytes);

private:
    std::int64_t PragmaNumber(const char* pragma);
    // Deletes up to a batch of the oldest rows with `sql`; how many went.
    int DeleteOldest(const char* sql);

    SqliteConnection connection_;
    struct Statements;
    std::unique_ptr<Statements> statements_;
};

}  // namespace telvane
