// The one record that crosses from the plugin to the display program, through the
// named shared-memory mapping below. Both deliverables include this header; its
// layout is a wire format, so every offset is pinned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace telvane {

inline constexpr char kMappingName[] = "TelvaneMMF";

struct SharedTelemetryRecord {
    std::int32_t PluginAlive;
    std::int32_t InRealtime;
    float WheelRotation[4];
    float BrakeTemp[4];      // kelvin
    float TyrePressure[4];   // kPa
    float TyreTemp[4][3];    // kelvin, wheel-major
    float TyreWear[4];
    std::int32_t Gear;
    float EngineRpm;
    float WaterTemp;  // °C
    float OilTemp;    // °C
    float ThrottlePedal;
    float BrakePedal;
    float SteeringInput;
    float ClutchPedal;
    float Fuel;  // litres
    float EngineMaxRpm;
    std::int16_t Overheating;
    char DriverName[32];
    char VehicleName[64];
    std::int16_t LapCount;
    std::int8_t Sector;
    std::uint8_t Padding261[3];
    float BestLapTime;
    float LastLapTime;
    std::int16_t PlayerFlag;
    std::int16_t InPits;
    std::uint8_t Place;
    std::uint8_t Padding277[3];
    float LapStartTime;
    float CarPosition[3];
    float SpeedKmh;
    char TrackName[64];
    float TrackLapDistance;
    std::int32_t VehicleCount;
    std::uint8_t SessionPhase;
    std::int8_t YellowFlagState;
    std::int8_t SectorFlags[3];
    std::uint8_t Padding377[3];
    float AmbientTemp;  // °C
    float TrackTemp;    // °C
};

static_assert(std::is_standard_layout_v<SharedTelemetryRecord>);
static_assert(std::is_trivially_copyable_v<SharedTelemetryRecord>);
static_assert(sizeof(float) == 4);
static_assert(sizeof(SharedTelemetryRecord) == 388);
static_assert(offsetof(SharedTelemetryRecord, PluginAlive) == 0);
static_assert(offsetof(SharedTelemetryRecord, InRealtime) == 4);
static_assert(offsetof(SharedTelemetryRecord, WheelRotation) == 8);
static_assert(offsetof(SharedTelemetryRecord, BrakeTemp) == 24);
static_assert(offsetof(SharedTelemetryRecord, TyrePressure) == 40);
static_assert(offsetof(SharedTelemetryRecord, TyreTemp) == 56);
static_assert(offsetof(SharedTelemetryRecord, TyreWear) == 104);
static_assert(offsetof(SharedTelemetryRecord, Gear) == 120);
static_assert(offsetof(SharedTelemetryRecord, EngineRpm) == 124);
static_assert(offsetof(SharedTelemetryRecord, WaterTemp) == 128);
static_assert(offsetof(SharedTelemetryRecord, OilTemp) == 132);
static_assert(offsetof(SharedTelemetryRecord, ThrottlePedal) == 136);
static_assert(offsetof(SharedTelemetryRecord, BrakePedal) == 140);
static_assert(offsetof(SharedTelemetryRecord, SteeringInput) == 144);
static_assert(offsetof(SharedTelemetryRecord, ClutchPedal) == 148);
static_assert(offsetof(SharedTelemetryRecord, Fuel) == 152);
static_assert(offsetof(SharedTelemetryRecord, EngineMaxRpm) == 156);
static_assert(offsetof(SharedTelemetryRecord, Overheating) == 160);
static_assert(offsetof(SharedTelemetryRecord, DriverName) == 162);
static_assert(offsetof(SharedTelemetryRecord, VehicleName) == 194);
static_assert(offsetof(SharedTelemetryRecord, LapCount) == 258);
static_assert(offsetof(SharedTelemetryRecord, Sector) == 260);
static_assert(offsetof(SharedTelemetryRecord, Padding261) == 261);
static_assert(offsetof(SharedTelemetryRecord, BestLapTime) == 264);
static_assert(offsetof(SharedTelemetryRecord, LastLapTime) == 268);
static_assert(offsetof(SharedTelemetryRecord, PlayerFlag) == 272);
static_assert(offsetof(SharedTelemetryRecord, InPits) == 274);
static_assert(offsetof(SharedTelemetryRecord, Place) == 276);
static_assert(offsetof(SharedTelemetryRecord, Padding277) == 277);
static_assert(offsetof(SharedTelemetryRecord, LapStartTime) == 280);
static_assert(offsetof(SharedTelemetryRecord, CarPosition) == 284);
static_assert(offsetof(SharedTelemetryRecord, SpeedKmh) == 296);
static_assert(offsetof(SharedTelemetryRecord, TrackName) == 300);
static_assert(offsetof(SharedTelemetryRecord, TrackLapDistance) == 364);
static_assert(offsetof(SharedTelemetryRecord, VehicleCount) == 368);
static_assert(offsetof(SharedTelemetryRecord, SessionPhase) == 372);
static_assert(offsetof(SharedTelemetryRecord, YellowFlagState) == 373);
static_assert(offsetof(SharedTelemetryRecord, SectorFlags) == 374);
static_assert(offsetof(SharedTelemetryRecord, Padding377) == 377);
static_assert(offsetof(SharedTelemetryRecord, AmbientTemp) == 380);
static_assert(offsetof(SharedTelemetryRecord, TrackTemp) == 384);

}  // namespace telvane
