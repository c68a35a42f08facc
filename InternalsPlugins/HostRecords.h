// The host's records as the plugin reads them: only the listed fields are named, every
// other byte is padding. Offsets are fixed by the host; all values are little-endian
// and reals are 32-bit floats.
#pragma once

#include <cstddef>
#include <cstdint>

namespace telvane {

// One element of HostTelemetry::Wheels, so its size is the step from one wheel to the next. Each
// padding array here is named after the byte it starts at: Unused4 covers bytes 4 to 23, which
// puts BrakeTemp at 24. To name a field inside padding, split the array and keep the total at 100
// bytes.
struct HostWheel {
    float Rotation;  // signed, as the host reports it
    std::uint8_t Unused4[20];
    float BrakeTemp;    // kelvin
    float Pressure;     // kPa
    float TyreTemp[3];  // kelvin
    float Wear;
    std::uint8_t Unused48[52];
};

// Read in place through the reference the host passes to TelemetryUpdate. The plugin never makes
// an array of these, so the offsets up to Wheels matter and the total size is not checked.
struct HostTelemetry {
    std::uint8_t Unused0[236];
    std::int32_t Gear;
    float EngineRpm;
    float WaterTemp;  // °C
    float OilTemp;    // °C
    std::uint8_t Unused252[4];
    float Throttle;  // 0..1
    float Brake;     // 0..1
    float Steering;
    float Clutch;
    std::uint8_t Unused272[4];
    float Fuel;  // litres
    float EngineMaxRpm;
    std::uint8_t Unused284[1];
    std::uint8_t Overheating;
    // 286 + 94 = 380, where the first wheel starts.
    std::uint8_t Unused286[94];
    HostWheel Wheels[4];  // front left, front right, rear left, rear right
};

// An element of the array behind HostScoring::Vehicles. Entry i starts i × 428 bytes in, so the
// trailing padding counts as much as the named fields: without it the second vehicle would be read
// from the wrong place.
struct HostVehicle {
    char DriverName[32];
    char VehicleName[64];
    std::int16_t Laps;
    std::int8_t Sector;
    std::uint8_t Unused99[21];
    float BestLapTime;  // seconds
    std::uint8_t Unused124[8];
    float LastLapTime;  // seconds
    std::uint8_t Unused136[12];
    // Tested against zero, not against 1, when the player's entry is looked for.
    std::uint8_t IsPlayer;
    std::uint8_t Unused149[1];
    std::uint8_t InPits;
    std::uint8_t Place;
    std::uint8_t Unused152[48];
    float LapStartTime;  // session time, seconds
    float Position[3];
    float Velocity[3];  // metres per second
    std::uint8_t Unused228[200];
};

// Passed by reference like HostTelemetry, with the vehicles held outside it behind a pointer.
struct HostScoring {
    char TrackName[64];
    std::uint8_t Unused64[16];
    float LapDistance;
    std::uint8_t Unused84[4];
    // Signed, and used as a loop bound: zero or a negative count reads no vehicle.
    std::int32_t VehicleCount;  // also the length of Vehicles
    std::uint8_t SessionPhase;
    std::int8_t YellowFlagState;
    std::int8_t SectorFlags[3];
    std::uint8_t Unused97[107];
    float AmbientTemp;  // °C
    float TrackTemp;    // °C
    std::uint8_t Unused212[276];
    // Borrowed from the host. CaptureScoring copies the values out and keeps no pointer.
    const HostVehicle* Vehicles;  // valid for the duration of the call
};

static_assert(sizeof(float) == 4);

// 48 bytes up to the last padding plus its 52 make 100. A wrong size would shift the wheels after
// the first.
static_assert(sizeof(HostWheel) == 100);
static_assert(offsetof(HostWheel, Rotation) == 0);
static_assert(offsetof(HostWheel, BrakeTemp) == 24);
static_assert(offsetof(HostWheel, Pressure) == 28);
static_assert(offsetof(HostWheel, TyreTemp) == 32);
static_assert(offsetof(HostWheel, Wear) == 44);

static_assert(offsetof(HostTelemetry, Gear) == 236);
static_assert(offsetof(HostTelemetry, EngineRpm) == 240);
static_assert(offsetof(HostTelemetry, WaterTemp) == 244);
static_assert(offsetof(HostTelemetry, OilTemp) == 248);
static_assert(offsetof(HostTelemetry, Throttle) == 256);
static_assert(offsetof(HostTelemetry, Brake) == 260);
static_assert(offsetof(HostTelemetry, Steering) == 264);
static_assert(offsetof(HostTelemetry, Clutch) == 268);
static_assert(offsetof(HostTelemetry, Fuel) == 276);
static_assert(offsetof(HostTelemetry, EngineMaxRpm) == 280);
static_assert(offsetof(HostTelemetry, Overheating) == 285);
static_assert(offsetof(HostTelemetry, Wheels) == 380);
// Checks the step between wheels as well as the start: 380 + 100 = 480, and 380 + 3 × 100 = 680
// for the last.
static_assert(offsetof(HostTelemetry, Wheels[1]) == 480);
static_assert(offsetof(HostTelemetry, Wheels[3]) == 680);

static_assert(sizeof(HostVehicle) == 428);
static_assert(offsetof(HostVehicle, DriverName) == 0);
static_assert(offsetof(HostVehicle, VehicleName) == 32);
static_assert(offsetof(HostVehicle, Laps) == 96);
static_assert(offsetof(HostVehicle, Sector) == 98);
static_assert(offsetof(HostVehicle, BestLapTime) == 120);
static_assert(offsetof(HostVehicle, LastLapTime) == 132);
static_assert(offsetof(HostVehicle, IsPlayer) == 148);
static_assert(offsetof(HostVehicle, InPits) == 150);
static_assert(offsetof(HostVehicle, Place) == 151);
static_assert(offsetof(HostVehicle, LapStartTime) == 200);
static_assert(offsetof(HostVehicle, Position) == 204);
static_assert(offsetof(HostVehicle, Velocity) == 216);

static_assert(offsetof(HostScoring, TrackName) == 0);
static_assert(offsetof(HostScoring, LapDistance) == 80);
static_assert(offsetof(HostScoring, VehicleCount) == 88);
static_assert(offsetof(HostScoring, SessionPhase) == 92);
static_assert(offsetof(HostScoring, YellowFlagState) == 93);
static_assert(offsetof(HostScoring, SectorFlags) == 94);
static_assert(offsetof(HostScoring, AmbientTemp) == 204);
static_assert(offsetof(HostScoring, TrackTemp) == 208);
// 212 + 276 = 488, a multiple of 8, so the compiler adds no hidden padding before the pointer
// whether it is 4 or 8 bytes wide.
static_assert(offsetof(HostScoring, Vehicles) == 488);

}  // namespace telvane
