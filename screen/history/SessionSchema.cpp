#include "screen/history/SessionSchema.h"

#include <array>
#include <string>

namespace telvane {
namespace {

// Version 1. One row per session and per lap, the tyre and brake figures one column per
// wheel so that any SQLite tool shows them plainly; each complete lap's trace apart, so
// that listing laps never reads a blob and the size cap can drop traces alone.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE sessions (
  id INTEGER PRIMARY KEY,
  started_unix_ms INTEGER NOT NULL,
  track TEXT NOT NULL,
  vehicle TEXT NOT NULL,
  driver TEXT NOT NULL,
  session_phase INTEGER NOT NULL
);
CREATE INDEX sessions_by_car ON sessions (track, vehicle, started_unix_ms);
CREATE INDEX sessions_by_start ON sessions (started_unix_ms);
CREATE TABLE laps (
  id INTEGER PRIMARY KEY,
  session_id INTEGER NOT NULL REFERENCES sessions (id) ON DELETE CASCADE,
  number INTEGER NOT NULL,
  lap_time REAL NOT NULL,
  complete INTEGER NOT NULL,
  in_lap INTEGER NOT NULL,
  out_lap INTEGER NOT NULL,
  garage INTEGER NOT NULL,
  fuel_start REAL NOT NULL,
  fuel_end REAL NOT NULL,
  fuel_used REAL NOT NULL,
  refuelled REAL NOT NULL,
  tyre_temp_fl REAL NOT NULL, tyre_temp_fr REAL NOT NULL, tyre_temp_rl REAL NOT NULL, tyre_temp_rr REAL NOT NULL,
  tyre_pressure_fl REAL NOT NULL, tyre_pressure_fr REAL NOT NULL,
  tyre_pressure_rl REAL NOT NULL, tyre_pressure_rr REAL NOT NULL,
  tyre_wear_fl REAL NOT NULL, tyre_wear_fr REAL NOT NULL, tyre_wear_rl REAL NOT NULL, tyre_wear_rr REAL NOT NULL,
  brake_temp_fl REAL NOT NULL, brake_temp_fr REAL NOT NULL, brake_temp_rl REAL NOT NULL, brake_temp_rr REAL NOT NULL,
  top_speed_kmh REAL NOT NULL
);
CREATE INDEX laps_by_session ON laps (session_id, number);
CREATE TABLE traces (
  lap_id INTEGER PRIMARY KEY REFERENCES laps (id) ON DELETE CASCADE,
  data BLOB NOT NULL
);
)sql";

constexpr std::array<const char*, 1> kMigrations = {kVersion1};

}  // namespace

std::span<const char* const> SchemaMigrations() { return kMigrations; }

int CurrentSchemaVersion() { return static_cast<int>(kMigrations.size()); }

int StoredSchemaVersion(SqliteConnection& connection) {
    SqliteStatement version(connection, "PRAGMA user_version");
    return version.Step() ? static_cast<int>(version.Int(0)) : 0;
}

void MigrateSchema(SqliteConnection& connection) {
    for (;;) {
        // The version is read again under the write lock: another copy of the program may
        // have migrated the file meanwhile.
        SqliteTransaction transaction(connection);
        const int version = StoredSchemaVersion(connection);
        if (version >= CurrentSchemaVersion()) return;
        connection.Execute(kMigrations[static_cast<std::size_t>(version)]);
        // A pragma takes no parameters; the number is the program's own, not input.
        connection.Execute(("PRAGMA user_version = " + std::to_string(version + 1)).c_str());
        transaction.Commit();
    }
}

}  // namespace telvane
