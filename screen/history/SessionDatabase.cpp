#include "screen/history/SessionDatabase.h"

#include <sqlite3.h>

#include <string>

#include "screen/core/Utf8Path.h"
#include "screen/history/SessionSchema.h"
#include "screen/history/StoreFailure.h"
#include "screen/history/TraceBlob.h"

namespace telvane {
namespace {

constexpr const char* kInsertSession =
    "INSERT INTO sessions (started_unix_ms, track, vehicle, driver, session_phase) VALUES (?, ?, ?, ?, ?)";

constexpr const char* kInsertLap =
    "INSERT INTO laps (session_id, number, lap_time, complete, in_lap, out_lap, garage,"
    " fuel_start, fuel_end, fuel_used, refuelled,"
    " tyre_temp_fl, tyre_temp_fr, tyre_temp_rl, tyre_temp_rr,"
    " tyre_pressure_fl, tyre_pressure_fr, tyre_pressure_rl, tyre_pressure_rr,"
    " tyre_wear_fl, tyre_wear_fr, tyre_wear_rl, tyre_wear_rr,"
    " brake_temp_fl, brake_temp_fr, brake_temp_rl, brake_temp_rr, top_speed_kmh)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

constexpr const char* kInsertTrace = "INSERT INTO traces (lap_id, data) VALUES (?, ?)";

// A trace is a good part of a small cap, so traces go one at a time; a lap's row is a
// small part of a page, so laps go a few at a time.
constexpr const char* kDeleteOldestTrace =
    "DELETE FROM traces WHERE lap_id = (SELECT lap_id FROM traces ORDER BY lap_id LIMIT 1)";
constexpr const char* kDeleteOldestLaps = "DELETE FROM laps WHERE id IN (SELECT id FROM laps ORDER BY id LIMIT 8)";

// The WAL file is cut back to this after each checkpoint, so it too stays small.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit = 4194304";

// Binds values to consecutive parameters.
class Binder {
public:
    explicit Binder(SqliteStatement& statement) : statement_(statement) {}
    Binder& operator<<(std::int64_t value) { return statement_.Bind(++index_, value), *this; }
    Binder& operator<<(bool value) { return *this << static_cast<std::int64_t>(value); }
    Binder& operator<<(double value) { return statement_.Bind(++index_, value), *this; }
    Binder& operator<<(float value) { return *this << static_cast<double>(value); }
    Binder& operator<<(const std::array<float, kLapWheels>& wheels) {
        for (float value : wheels) *this << value;
        return *this;
    }

private:
    SqliteStatement& statement_;
    int index_ = 0;
};

}  // namespace

struct SessionDatabase::Statements {
    explicit Statements(SqliteConnection& connection)
        : insertSession(connection, kInsertSession),
          insertLap(connection, kInsertLap),
          insertTrace(connection, kInsertTrace) {}
    SqliteStatement insertSession;
    SqliteStatement insertLap;
    SqliteStatement insertTrace;
};

SessionDatabase::SessionDatabase(const std::filesystem::path& path, const SessionDatabaseOptions& options)
    : connection_(path, SqliteConnection::Mode::ReadWriteCreate) {
    // SQLite opens a file the system will not let it write for reading only, and says so.
    if (connection_.OpenedReadOnly())
        throw StoreFailed(StoreFailure::ReadOnly, PathToUtf8(path) + " may not be written");
    connection_.SetBusyTimeout(options.busyTimeoutMs);
    // Reading the version reads the header: a file that is no database, or one another
    // program holds locked, fails here, before anything is written.
    const int version = StoredSchemaVersion(connection_);
    if (version > CurrentSchemaVersion())
        throw StoreFailed(StoreFailure::NewerSchema, PathToUtf8(path) + " has version " + std::to_string(version) +
                                                         " of the session tables; this program knows up to " +
                                                         std::to_string(CurrentSchemaVersion()));
    {
        SqliteStatement journal(connection_, "PRAGMA journal_mode = WAL");
        if (!journal.Step() || journal.Text(0) != "wal")
            throw StoreFailed(StoreFailure::Unavailable, PathToUtf8(path) + " cannot be put in WAL mode");
    }
    // In WAL mode NORMAL loses no committed transaction when the program dies, only, at
    // worst, the last ones on a power cut; each commit then costs no sync of its own.
    connection_.Execute("PRAGMA synchronous = NORMAL");
    connection_.Execute("PRAGMA foreign_keys = ON");
    connection_.Execute(kJournalSizeLimit);
    if (options.pageCountLimit > 0)
        connection_.Execute(("PRAGMA max_page_count = " + std::to_string(options.pageCountLimit)).c_str());
    MigrateSchema(connection_);
    statements_ = std::make_unique<Statements>(connection_);
}

SessionDatabase::~SessionDatabase() = default;

std::int64_t SessionDatabase::AddSession(const SessionInfo& session) {
    SqliteStatement& insert = statements_->insertSession;
    insert.Bind(1, static_cast<std::int64_t>(session.StartedUnixMs))
        .Bind(2, session.TrackName)
        .Bind(3, session.VehicleName)
        .Bind(4, session.DriverName)
        .Bind(5, static_cast<std::int64_t>(session.SessionPhase));
    insert.Run();
    return connection_.LastInsertRowId();
}

std::int64_t SessionDatabase::AddLap(std::int64_t sessionId, const LapRecord& lap) {
    SqliteTransaction transaction(connection_);
    SqliteStatement& insert = statements_->insertLap;
    Binder(insert) << sessionId << static_cast<std::int64_t>(lap.Number) << lap.LapTime << lap.Complete << lap.InLap
                   << lap.OutLap << lap.Garage << lap.FuelStart << lap.FuelEnd << lap.FuelUsed << lap.Refuelled
                   << lap.TyreTempAverage << lap.TyrePressureAverage << lap.TyreWearEnd << lap.BrakeTempAverage
                   << lap.TopSpeedKmh;
    insert.Run();
    const std::int64_t lapId = connection_.LastInsertRowId();
    if (lap.Complete && !lap.Trace.empty()) {
        SqliteStatement& trace = statements_->insertTrace;
        trace.Bind(1, lapId).BindBlob(2, EncodeTrace(lap.Trace));
        trace.Run();
    }
    transaction.Commit();
    return lapId;
}

std::int64_t SessionDatabase::PragmaNumber(const char* pragma) {
    SqliteStatement statement(connection_, pragma);
    return statement.Step() ? statement.Int(0) : 0;
}

std::int64_t SessionDatabase::UsedBytes() {
    return (PragmaNumber("PRAGMA page_count") - PragmaNumber("PRAGMA freelist_count")) *
           PragmaNumber("PRAGMA page_size");
}

int SessionDatabase::DeleteOldest(const char* sql) {
    connection_.Execute(sql);
    return sqlite3_changes(connection_.handle());
}

void SessionDatabase::EnforceSizeCap(std::int64_t capBytes) {
    if (UsedBytes() <= capBytes) return;
    // One transaction, inside which the page counts already see each deletion.
    SqliteTransaction transaction(connection_);
    while (UsedBytes() > capBytes) {
        if (DeleteOldest(kDeleteOldestTrace) == 0 && DeleteOldest(kDeleteOldestLaps) == 0) break;
    }
    transaction.Commit();
}

}  // namespace telvane
