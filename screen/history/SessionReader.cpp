#include "screen/history/SessionReader.h"

#include "screen/history/TraceBlob.h"

namespace telvane {
namespace {

// The columns every lap query returns, in the order LapFromRow reads them.
#define TELVANE_LAP_COLUMNS                                                                         \
    "l.id, l.session_id, l.number, l.lap_time, l.complete, l.in_lap, l.out_lap, l.garage,"         \
    " l.fuel_start, l.fuel_end, l.fuel_used, l.refuelled,"                                          \
    " l.tyre_temp_fl, l.tyre_temp_fr, l.tyre_temp_rl, l.tyre_temp_rr,"                              \
    " l.tyre_pressure_fl, l.tyre_pressure_fr, l.tyre_pressure_rl, l.tyre_pressure_rr,"              \
    " l.tyre_wear_fl, l.tyre_wear_fr, l.tyre_wear_rl, l.tyre_wear_rr,"                              \
    " l.brake_temp_fl, l.brake_temp_fr, l.brake_temp_rl, l.brake_temp_rr, l.top_speed_kmh,"         \
    " EXISTS (SELECT 1 FROM traces t WHERE t.lap_id = l.id)"

constexpr const char* kSessions =
    "SELECT id, started_unix_ms, track, vehicle, driver, session_phase FROM sessions"
    " ORDER BY started_unix_ms DESC, id DESC LIMIT ? OFFSET ?";
constexpr const char* kSessionCount = "SELECT COUNT(*) FROM sessions";
constexpr const char* kSession =
    "SELECT id, started_unix_ms, track, vehicle, driver, session_phase FROM sessions WHERE id = ?";
constexpr const char* kTotals =
    "SELECT COUNT(*), MIN(CASE WHEN complete AND lap_time > 0 THEN lap_time END) FROM laps WHERE session_id = ?";
constexpr const char* kLapsOfSession =
    "SELECT " TELVANE_LAP_COLUMNS " FROM laps l WHERE l.session_id = ? ORDER BY l.number, l.id LIMIT ?";
constexpr const char* kLap = "SELECT " TELVANE_LAP_COLUMNS " FROM laps l WHERE l.id = ?";
constexpr const char* kBestLap =
    "SELECT " TELVANE_LAP_COLUMNS " FROM laps l JOIN sessions s ON s.id = l.session_id"
    " WHERE s.track = ? AND s.vehicle = ? AND l.complete AND l.lap_time > 0 ORDER BY l.lap_time, l.id LIMIT 1";
constexpr const char* kLastCompleteLaps =
    "SELECT " TELVANE_LAP_COLUMNS " FROM laps l JOIN sessions s ON s.id = l.session_id"
    " WHERE s.track = ? AND s.vehicle = ? AND l.complete ORDER BY l.id DESC LIMIT ?";
constexpr const char* kTrace = "SELECT data FROM traces WHERE lap_id = ?";

#undef TELVANE_LAP_COLUMNS

// Reads consecutive columns.
class Columns {
public:
    explicit Columns(const SqliteStatement& row) : row_(row) {}
    std::int64_t Int() { return row_.Int(next_++); }
    bool Flag() { return Int() != 0; }
    float Float() { return static_cast<float>(row_.Real(next_++)); }
    void Wheels(std::array<float, kLapWheels>& wheels) {
        for (float& value : wheels) value = Float();
    }
    double Real() { return row_.Real(next_++); }

private:
    const SqliteStatement& row_;
    int next_ = 0;
};

StoredLap LapFromRow(const SqliteStatement& row) {
    Columns in(row);
    StoredLap stored;
    stored.id = in.Int();
    stored.sessionId = in.Int();
    LapRecord& lap = stored.lap;
    lap.Number = static_cast<std::int32_t>(in.Int());
    lap.LapTime = in.Real();
    lap.Complete = in.Flag();
    lap.InLap = in.Flag();
    lap.OutLap = in.Flag();
    lap.Garage = in.Flag();
    lap.FuelStart = in.Float();
    lap.FuelEnd = in.Float();
    lap.FuelUsed = in.Float();
    lap.Refuelled = in.Float();
    in.Wheels(lap.TyreTempAverage);
    in.Wheels(lap.TyrePressureAverage);
    in.Wheels(lap.TyreWearEnd);
    in.Wheels(lap.BrakeTempAverage);
    lap.TopSpeedKmh = in.Float();
    stored.hasTrace = in.Flag();
    return stored;
}

StoredSession SessionFromRow(const SqliteStatement& row) {
    StoredSession session;
    session.id = row.Int(0);
    session.info.StartedUnixMs = row.Int(1);
    session.info.TrackName = row.Text(2);
    session.info.VehicleName = row.Text(3);
    session.info.DriverName = row.Text(4);
    session.info.SessionPhase = static_cast<std::uint8_t>(row.Int(5));
    return session;
}

}  // namespace

SessionReader::SessionReader(const std::filesystem::path& path)
    : connection_(path, SqliteConnection::Mode::ReadOnly) {
    // The writer may be mid-checkpoint; a read waits briefly rather than failing.
    connection_.SetBusyTimeout(1000);
}

std::vector<StoredSession> SessionReader::Sessions(int offset, int count) {
    SqliteStatement query(connection_, kSessions);
    query.Bind(1, static_cast<std::int64_t>(count)).Bind(2, static_cast<std::int64_t>(offset));
    std::vector<StoredSession> sessions;
    while (query.Step()) sessions.push_back(SessionFromRow(query));
    return sessions;
}

std::int64_t SessionReader::SessionCount() {
    SqliteStatement query(connection_, kSessionCount);
    return query.Step() ? query.Int(0) : 0;
}

std::optional<StoredSession> SessionReader::Session(std::int64_t sessionId) {
    SqliteStatement query(connection_, kSession);
    query.Bind(1, sessionId);
    if (!query.Step()) return std::nullopt;
    return SessionFromRow(query);
}

SessionTotals SessionReader::Totals(std::int64_t sessionId) {
    SqliteStatement query(connection_, kTotals);
    query.Bind(1, sessionId);
    SessionTotals totals;
    if (!query.Step()) return totals;
    totals.laps = query.Int(0);
    if (!query.IsNull(1)) totals.bestLapTime = query.Real(1);
    return totals;
}

std::vector<StoredLap> SessionReader::LapRows(SqliteStatement& statement) {
    std::vector<StoredLap> laps;
    while (statement.Step()) laps.push_back(LapFromRow(statement));
    return laps;
}

std::vector<StoredLap> SessionReader::Laps(std::int64_t sessionId, int limit) {
    SqliteStatement query(connection_, kLapsOfSession);
    query.Bind(1, sessionId).Bind(2, static_cast<std::int64_t>(limit));
    return LapRows(query);
}

std::optional<StoredLap> SessionReader::Lap(std::int64_t lapId) {
    SqliteStatement query(connection_, kLap);
    query.Bind(1, lapId);
    std::vector<StoredLap> laps = LapRows(query);
    if (laps.empty()) return std::nullopt;
    return laps.front();
}

std::optional<StoredLap> SessionReader::BestLap(const std::string& track, const std::string& vehicle) {
    SqliteStatement query(connection_, kBestLap);
    query.Bind(1, track).Bind(2, vehicle);
    std::vector<StoredLap> best = LapRows(query);
    if (best.empty()) return std::nullopt;
    if (best.front().hasTrace) best.front().lap.Trace = Trace(best.front().id).value_or(std::vector<TracePoint>{});
    return best.front();
}

std::vector<StoredLap> SessionReader::LastCompleteLaps(const std::string& track, const std::string& vehicle,
                                                        int count) {
    SqliteStatement query(connection_, kLastCompleteLaps);
    query.Bind(1, track).Bind(2, vehicle).Bind(3, static_cast<std::int64_t>(count));
    return LapRows(query);
}

std::optional<std::vector<TracePoint>> SessionReader::Trace(std::int64_t lapId) {
    SqliteStatement query(connection_, kTrace);
    query.Bind(1, lapId);
    if (!query.Step()) return std::nullopt;
    return DecodeTrace(query.Blob(0));
}

}  // namespace telvane
