// The simulated circuit: its length, the speed a car can carry at each point, where
// it lies in the world, its sectors and its pit lane. Distances are metres from the
// start line; functions fold any distance into one lap.
#pragma once

#include "tools/host/VehicleTypes.h"

#include <array>
#include <cstdint>

namespace telvane {

using Vector3 = std::array<double, 3>;

namespace track {

inline constexpr char kName[] = "Aut\xF3" "dromo Sierra Verde";  // Autódromo, Windows-1252
inline constexpr double kLapLength = 4012.0;
inline constexpr double kPitEntry = kLapLength - 200.0;
inline constexpr double kPitBox = kLapLength - 80.0;
inline constexpr double kPitExit = 150.0;
inline constexpr double kPitSpeedLimit = 16.5;  // m/s, 59.4 km/h

// The highest speed `type` can carry at `distance`, braking in time for every corner.
double SpeedLimit(double distance, const VehicleType& type);
// Steering input in -1..1: turned in around each corner, straight between them.
double Steering(double distance);
// The host's sector code: 1 and 2 for the first two thirds, 0 for the last.
std::int8_t Sector(double distance);
// World position (x, height, z) and the unit direction of travel.
Vector3 Position(double distance);
Vector3 Direction(double distance);
// Distance folded into one lap.
double OnLap(double distance);

}  // namespace track
}  // namespace telvane
