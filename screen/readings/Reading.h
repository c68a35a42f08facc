// One snapshot of the player's car, shared by every display step of a readings cycle.
// Built anew by each cycle: every number starts at 0 and every text empty. Metric until
// the unit step converts it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace telvane {

// Wheel order everywhere: 0 front left, 1 front right, 2 rear left, 3 rear right.
inline constexpr std::size_t kWheelCount = 4;
inline constexpr std::size_t kTyreTempsPerWheel = 3;

struct Reading {
    std::string DriverName;  // UTF-8
    float OilTemp = 0;       // °C
    float WaterTemp = 0;     // °C
    std::int16_t Place = 0;
    float EngineRpm = 0;
    float EngineMaxRpm = 0;
    std::int16_t InRealtime = 0;
    std::int16_t LapCount = 0;
    float Fuel = 0;         // litres
    float BestLapTime = 0;  // seconds
    float LastLapTime = 0;  // seconds
    std::int16_t Gear = 0;
    std::array<float, kWheelCount * kTyreTempsPerWheel> TyreTemp{};  // °C, wheel-major
    std::array<float, kWheelCount> TyrePressure{};                    // kPa
    std::array<double, kWheelCount> WheelRotation{};                  // absolute values
    std::array<double, kWheelCount> TyreWear{};
    std::string TrackName;  // UTF-8
    std::int16_t InPits = 0;
    std::int16_t PitsState = 0;
    std::int16_t TractionControlState = 0;
    std::int16_t AbsState = 0;
    float ThrottlePercent = 0;
    float BrakePercent = 0;
    float TrackTemp = 0;                        // °C
    float AmbientTemp = 0;                      // °C
    std::array<float, kWheelCount> BrakeTemp{};  // °C
    std::string VehicleName;                    // UTF-8
    double SpeedKmh = 0;

    friend bool operator==(const Reading&, const Reading&) = default;
};

}  // namespace telvane
