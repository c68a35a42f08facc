// The cars the simulated sessions rotate through.
#pragma once

#include <span>

namespace telvane {

struct VehicleType {
    const char* Name;  // as the host stores it, Windows-1252
    float MaxRpm;
    float IdleRpm;
    int Gears;
    double TopSpeed;      // m/s
    double Acceleration;  // m/s² at full throttle
    double Deceleration;  // m/s² at full brake
    double CornerGrip;    // multiplies the track's corner speeds
    float TankLitres;
    double LitresPerKm;  // at full throttle
};

// In the order sessions use them; the first one starts.
std::span<const VehicleType> VehicleTypes();

// Flat-out acceleration at `speed` (m/s): the engine's push fades towards top speed.
double AccelerationAt(const VehicleType& type, double speed);

}  // namespace telvane
