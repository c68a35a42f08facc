// What the session memory is made of: the slice of one reading that lap accounting needs,
// the points of a lap's trace, a finished lap and the session it belongs to. Plain data,
// shared by the lap tracker, the strategy and delta, and the session store.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace telvane {

inline constexpr std::size_t kLapWheels = 4;  // 0 front left, 1 front right, 2 rear left, 3 rear right

// One reading of the player's car as the lap tracker sees it. Metric and SI, whatever the
// window shows: °C, kPa, litres, metres, seconds, km/h.
struct LapSample {
    std::uint32_t AtMs = 0;  // the panel's tick clock
    std::int64_t UnixMs = 0;  // wall clock, for the session's start; 0 when unknown
    bool InRealtime = false;
    bool InPits = false;
    std::int16_t LapCount = 0;     // laps completed, as the simulator counts them
    float LapDistance = 0;         // metres from the start line along the lap
    bool HasLapDistance = true;    // false from a relay frame, which carries none: no trace then
    float LapStartTime = 0;        // session time when this lap began, seconds
    float LastLapTime = 0;         // seconds; 0 or less for none
    float Fuel = 0;                // litres
    std::uint8_t SessionPhase = 0;
    std::string TrackName;    // UTF-8
    std::string VehicleName;  // UTF-8
    std::string DriverName;   // UTF-8
    float SpeedKmh = 0;
    float EngineRpm = 0;
    std::int16_t Gear = 0;  // -1 reverse, 0 neutral
    float Throttle = 0;     // 0..1
    float Brake = 0;        // 0..1
    float Steering = 0;     // -1..1
    std::array<float, kLapWheels * 3> TyreTemp{};  // °C, wheel-major, three zones each
    std::array<float, kLapWheels> TyrePressure{};  // kPa
    std::array<float, kLapWheels> TyreWear{};      // as the record gives it
    std::array<float, kLapWheels> BrakeTemp{};     // °C
};

// One point of a lap's trace, taken every few metres of lap distance.
struct TracePoint {
    float Distance = 0;  // metres from the start line
    float Elapsed = 0;   // seconds since the lap began
    float SpeedKmh = 0;
    float EngineRpm = 0;
    std::int8_t Gear = 0;
    float Throttle = 0;  // 0..1
    float Brake = 0;     // 0..1
    float Steering = 0;  // -1..1

    friend bool operator==(const TracePoint&, const TracePoint&) = default;
};

// A session as the record tells it: it begins with the first reading of a car on a track,
// and a change of track, car or driver, or a lap count that goes back, begins another.
struct SessionInfo {
    std::int64_t StartedUnixMs = 0;  // wall clock, for people
    std::string TrackName;
    std::string VehicleName;
    std::string DriverName;
    std::uint8_t SessionPhase = 0;  // at the start

    friend bool operator==(const SessionInfo&, const SessionInfo&) = default;
};

// A lap the panel saw end. Complete only when the panel saw it from its start line to its
// end line without a gap; only complete laps count for averages, bests and deltas.
struct LapRecord {
    std::int32_t Number = 0;  // the lap count when it began, plus one
    bool Complete = false;
    bool InLap = false;    // ended in the pit lane
    bool OutLap = false;   // began in the pit lane
    bool Garage = false;   // the car was out of real time (garage, menus) during it
    double LapTime = 0;    // seconds; the simulator's figure when it gave one
    float FuelStart = 0;   // litres
    float FuelEnd = 0;
    float FuelUsed = 0;    // burnt during the lap: refuelling is not subtracted
    float Refuelled = 0;   // added during the lap
    std::array<float, kLapWheels> TyreTempAverage{};  // °C, all three zones over the lap
    std::array<float, kLapWheels> TyrePressureAverage{};  // kPa
    std::array<float, kLapWheels> TyreWearEnd{};
    std::array<float, kLapWheels> BrakeTempAverage{};  // °C
    float TopSpeedKmh = 0;
    std::vector<TracePoint> Trace;  // complete laps only, in order of distance

    friend bool operator==(const LapRecord&, const LapRecord&) = default;
};

}  // namespace telvane
