/*
 * Holds the fixed table of car types and the fading of their acceleration with speed.
 */
#include "tools/host/VehicleTypes.h"

#include <array>

namespace telvane {

std::span<const VehicleType> VehicleTypes() {
    // Static, so the returned span stays valid after the call.
    static constexpr std::array<VehicleType, 3> kTypes{{
        {"Formula Telvane F3", 9200.0f, 3000.0f, 6, 72.0, 9.0, 26.0, 1.12, 45.0f, 0.95},
        {"GT Telvane RS", 7800.0f, 1100.0f, 6, 81.0, 7.0, 15.0, 0.94, 100.0f, 1.55},
        {"Prototipo Telvane P2", 8600.0f, 1800.0f, 7, 88.0, 8.5, 21.0, 1.05, 75.0f, 1.3},
    }};
    return kTypes;
}

double AccelerationAt(const VehicleType& type, double speed) {
    const double share = speed / type.TopSpeed;
    // At top speed 55% is left, 4.95 of 9 m/s², so this alone doesn't stop a car at TopSpeed.
    return type.Acceleration * (1.0 - 0.45 * share * share);
}

}  // namespace telvane
