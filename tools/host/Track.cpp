/*
 * Models the circuit as a table of corners on a closed lap. Speed limit and steering are worked
 * out from the distances to those corners, while the world position comes from a separate smooth
 * curve that doesn't use the table. OnLap folds distances, so the results carry on across the
 * start line.
 */
#include "tools/host/Track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace telvane::track {
namespace {

struct Corner {
    double At;     // apex, metres from the start line
    double Speed;  // m/s at the apex for a car of grip 1
    int Turn;      // +1 right, -1 left
};

constexpr std::array<Corner, 10> kCorners{{
    {720.0, 19.0, +1},
    {1000.0, 33.0, -1},
    {1250.0, 40.0, +1},
    {1950.0, 24.0, -1},
    {2200.0, 45.0, +1},
    {2450.0, 30.0, -1},
    {2750.0, 52.0, +1},
    {3150.0, 22.0, +1},
    {3500.0, 38.0, -1},
    {3760.0, 35.0, +1},
}};

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Metres to go from `from` forward to `to` along the lap.
double Ahead(double from, double to) { return OnLap(to - from); }

}  // namespace

double OnLap(double distance) {
    // fmod keeps the sign of its input: -80 stays -80 and becomes 3932 below.
    const double folded = std::fmod(distance, kLapLength);
    return folded < 0.0 ? folded + kLapLength : folded;
}

double SpeedLimit(double distance, const VehicleType& type) {
    double limit = type.TopSpeed;
    for (const Corner& corner : kCorners) {
        const double apex = corner.Speed * type.CornerGrip;
        // From v² = apex² + 2·a·d. For the first corner and a car with grip 1.12 and deceleration
        // 26, the apex speed is 21.3 m/s and the limit 50 m before it about 55.3. The exit line
        // does the same with the acceleration, for the way out of the corner.
        const double braking = std::sqrt(apex * apex + 2.0 * type.Deceleration * Ahead(distance, corner.At));
        const double exit = std::sqrt(apex * apex + 2.0 * type.Acceleration * Ahead(corner.At, distance));
        limit = std::min({limit, braking, exit});
    }
    return limit;
}

double Steering(double distance) {
    double steering = 0.0;
    for (const Corner& corner : kCorners) {
        const double offset = std::min(Ahead(distance, corner.At), Ahead(corner.At, distance));
        // Slower corners need more lock: 19 m/s gives 0.82, while 52 m/s would give 0.16 and is
        // raised to 0.2.
        const double tightness = std::clamp(1.2 - corner.Speed / 50.0, 0.2, 1.0);
        steering += corner.Turn * tightness * std::exp(-(offset / 70.0) * (offset / 70.0));
    }
    return std::clamp(steering, -1.0, 1.0);
}

std::int8_t Sector(double distance) {
    const double onLap = OnLap(distance);
    if (onLap < kLapLength / 3.0) {
        return 1;
    }
    return onLap < 2.0 * kLapLength / 3.0 ? 2 : 0;
}

Vector3 Position(double distance) {
    // One lap is one full turn, and the curve uses whole multiples of the angle, so its ends meet.
    const double angle = kTwoPi * OnLap(distance) / kLapLength;
    return {700.0 * std::cos(angle) + 120.0 * std::cos(2.0 * angle),
            12.0 * std::sin(angle + 1.0),
            450.0 * std::sin(angle) + 90.0 * std::sin(3.0 * angle)};
}

Vector3 Direction(double distance) {
    const Vector3 behind = Position(distance - 0.5);
    const Vector3 ahead = Position(distance + 0.5);
    const Vector3 step{ahead[0] - behind[0], ahead[1] - behind[1], ahead[2] - behind[2]};
    const double length = std::sqrt(step[0] * step[0] + step[1] * step[1] + step[2] * step[2]);
    return {step[0] / length, step[1] / length, step[2] / length};
}

}  // namespace telvane::track
