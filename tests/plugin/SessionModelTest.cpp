// The simulated session that every demo, benchmark and process test is fed from: a
// long run checked for the things a display has to show moving.
#include "tools/host/SessionModel.h"
#include "tools/host/VehicleTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>

namespace telvane::testing {
namespace {

constexpr double kStep = 1.0 / 90.0;
constexpr double kKelvin = 273.15;

// Which of a display's default bands a value falls in: 0 below, 1 within, 2 at or above.
int Band(double value, double low, double high) { return value < low ? 0 : value < high ? 1 : 2; }

const HostVehicle* PlayerOf(const HostScoring& scoring) {
    const HostVehicle* player = nullptr;
    for (int i = 0; i < scoring.VehicleCount; ++i) {
        if (scoring.Vehicles[i].IsPlayer != 0) {
            EXPECT_EQ(player, nullptr) << "two players";
            player = &scoring.Vehicles[i];
        }
    }
    return player;
}

// What forty simulated minutes showed.
struct Observed {
    std::set<std::string> Vehicles;
    std::set<int> Gears;
    int Upshifts = 0, Downshifts = 0;
    float MinRpm = 1e9f, MaxRpm = 0.0f;
    std::array<std::set<int>, 4> Bands;  // water, oil, tyre, brake
    float MinPressure = 1e9f, MaxPressure = 0.0f;
    int LapsCounted = 0, LapTimesChanged = 0, FuelDrops = 0;
    bool PlayerInPits = false, PlayerOnTrack = false;
    int RealtimeBegins = 0, RealtimeEnds = 0, SessionChanges = 0;
    bool SawEngineOff = false;
};

Observed RunForMinutes(SessionModel& session, double minutes) {
    Observed seen;
    int lastGear = 0;
    bool realtime = session.InRealtime();
    int lastSession = session.SessionIndex();
    std::int16_t lastLaps = 0;
    float lastLapTime = -1.0f, fuelAtLap = 0.0f;
    const long steps = static_cast<long>(minutes * 60.0 / kStep);
    for (long step = 0; step < steps; ++step) {
        session.Advance(kStep);
        if (session.InRealtime() != realtime) {
            realtime = session.InRealtime();
            ++(realtime ? seen.RealtimeBegins : seen.RealtimeEnds);
        }
        if (session.SessionIndex() != lastSession) {
            lastSession = session.SessionIndex();
            ++seen.SessionChanges;
            lastLaps = 0;
        }
        const HostTelemetry& telemetry = session.TelemetryRecord();
        if (telemetry.Gear > lastGear) ++seen.Upshifts;
        if (telemetry.Gear < lastGear && telemetry.Gear > 0) ++seen.Downshifts;
        lastGear = telemetry.Gear;
        seen.Gears.insert(telemetry.Gear);
        seen.SawEngineOff = seen.SawEngineOff || telemetry.EngineRpm == 0.0f;
        if (telemetry.EngineRpm > 0.0f) {
            seen.MinRpm = std::min(seen.MinRpm, telemetry.EngineRpm);
            seen.MaxRpm = std::max(seen.MaxRpm, telemetry.EngineRpm / telemetry.EngineMaxRpm);
        }
        if (realtime) {
            const HostWheel& wheel = telemetry.Wheels[step % 4];
            seen.Bands[0].insert(Band(telemetry.WaterTemp, 90, 100));
            seen.Bands[1].insert(Band(telemetry.OilTemp, 90, 100));
            seen.Bands[2].insert(Band(wheel.TyreTemp[step % 3] - kKelvin, 80, 100));
            seen.Bands[3].insert(Band(wheel.BrakeTemp - kKelvin, 300, 600));
            seen.MinPressure = std::min(seen.MinPressure, wheel.Pressure);
            seen.MaxPressure = std::max(seen.MaxPressure, wheel.Pressure);
        }
        if (step % 18 != 0) {  // scoring at 5 Hz
            continue;
        }
        const HostScoring& scoring = session.ScoringRecord();
        EXPECT_EQ(scoring.VehicleCount, 20);
        std::set<int> places;
        for (int i = 0; i < scoring.VehicleCount; ++i) {
            places.insert(scoring.Vehicles[i].Place);
        }
        EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
        const HostVehicle* player = PlayerOf(scoring);
        if (player == nullptr) {
            ADD_FAILURE() << "no player";
            break;
        }
        seen.Vehicles.insert(player->VehicleName);
        (player->InPits != 0 ? seen.PlayerInPits : seen.PlayerOnTrack) = true;
        if (player->Laps != lastLaps) {
            EXPECT_EQ(player->Laps, lastLaps + 1);
            ++seen.LapsCounted;
            seen.LapTimesChanged += player->LastLapTime != lastLapTime && player->LastLapTime > 0.0f;
            seen.FuelDrops += telemetry.Fuel < fuelAtLap;
            EXPECT_GT(player->BestLapTime, 0.0f);
            EXPECT_LE(player->BestLapTime, player->LastLapTime);
            lastLaps = player->Laps;
            lastLapTime = player->LastLapTime;
            fuelAtLap = telemetry.Fuel;
        }
    }
    return seen;
}

TEST(SessionModel, FortyMinutesShowEverythingADisplayMoves) {
    SessionModel session(11);
    EXPECT_FALSE(session.InRealtime());  // the player starts in the garage
    const Observed seen = RunForMinutes(session, 40.0);

    EXPECT_GE(seen.Gears.size(), 6u);
    EXPECT_GT(seen.Upshifts, 50);
    EXPECT_GT(seen.Downshifts, 50);
    EXPECT_TRUE(seen.SawEngineOff);
    EXPECT_LE(seen.MaxRpm, 1.0f);
    EXPECT_GT(seen.MaxRpm, 0.9f);
    for (std::size_t quantity = 0; quantity < seen.Bands.size(); ++quantity) {
        SCOPED_TRACE(quantity);
        EXPECT_EQ(seen.Bands[quantity], (std::set<int>{0, 1, 2})) << "cold, good and hot";
    }
    EXPECT_GE(seen.MinPressure, 160.0f);
    EXPECT_LE(seen.MaxPressure, 235.0f);
    EXPECT_LT(seen.MinPressure, 180.0f);
    EXPECT_GT(seen.MaxPressure, 220.0f);

    EXPECT_GE(seen.LapsCounted, 20);
    EXPECT_GE(seen.LapTimesChanged, seen.LapsCounted * 3 / 4);
    EXPECT_GE(seen.FuelDrops, seen.LapsCounted / 2);
    EXPECT_TRUE(seen.PlayerInPits);
    EXPECT_TRUE(seen.PlayerOnTrack);
    EXPECT_GE(seen.RealtimeBegins, 4);
    EXPECT_GE(seen.RealtimeEnds, 3);
    EXPECT_GE(seen.SessionChanges, 2);
    std::set<std::string> catalogue;
    for (const VehicleType& type : VehicleTypes()) {
        catalogue.insert(type.Name);
    }
    EXPECT_EQ(seen.Vehicles, catalogue);
    EXPECT_TRUE(catalogue.count("Formula Telvane F3") && catalogue.count("GT Telvane RS"));
}

TEST(SessionModel, ASeedPlaysTheSameSessionEveryTime) {
    SessionModel first(4), again(4), other(5);
    for (SessionModel* session : {&first, &again, &other}) {
        session->Advance(200.0);
    }
    const auto same = [](SessionModel& a, SessionModel& b) {
        const HostTelemetry& ta = a.TelemetryRecord();
        const HostTelemetry& tb = b.TelemetryRecord();
        const HostScoring& sa = a.ScoringRecord();
        const HostScoring& sb = b.ScoringRecord();
        return std::memcmp(&ta, &tb, sizeof ta) == 0 &&
               std::memcmp(sa.Vehicles, sb.Vehicles, sizeof(HostVehicle) * 20) == 0;
    };
    EXPECT_TRUE(same(first, again));
    EXPECT_FALSE(same(first, other));
}

}  // namespace
}  // namespace telvane::testing
