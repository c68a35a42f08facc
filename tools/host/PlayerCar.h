// The player's car: speed and gears over the track, engine, pedals, fuel, wear and
// the temperatures that heat and cool with the driving. Temperatures drift over a
// few minutes through the cold, good and hot bands of a typical display.
#pragma once

#include "InternalsPlugins/HostRecords.h"
#include "tools/host/Random.h"
#include "tools/host/VehicleTypes.h"

#include <array>

namespace telvane {

class PlayerCar {
public:
    explicit PlayerCar(Random& random) : random_(random) {}

    // A fresh car of `type` standing at `travelled` metres: full tank, new tyres, cold.
    void Reset(const VehicleType& type, double travelled, double ambient, double trackTemp);
    // Drives `seconds` towards `targetSpeed` (m/s), as fast as the car allows.
    void Drive(double seconds, double targetSpeed, double ambient, double trackTemp);
    // Stands still: in neutral with the engine idling, or with the engine off.
    void Stand(double seconds, bool engineRunning, double ambient, double trackTemp);
    // Fills the tank when it is below half; fits new tyres.
    void Service();

    const VehicleType& Type() const { return *type_; }
    double Travelled() const { return travelled_; }  // metres this session
    double Speed() const { return speed_; }           // m/s
    float Fuel() const { return fuel_; }

    // Every field of the host's telemetry record that the car knows; the rest zero.
    void Fill(HostTelemetry& out) const;

private:
    void ShiftGears();
    void UpdateEngine(bool running);
    void UpdateTemperatures(double seconds, double ambient, double trackTemp);
    void UpdateWheels(double seconds);
    double GearTopSpeed(int gear) const;

    Random& random_;
    const VehicleType* type_ = nullptr;
    double travelled_ = 0.0;
    double speed_ = 0.0;
    int gear_ = 0;
    float rpm_ = 0.0f;
    double lastTarget_ = 0.0;
    double throttle_ = 0.0;
    double brake_ = 0.0;
    double steering_ = 0.0;
    double clutch_ = 0.0;
    float fuel_ = 0.0f;
    double drivingClock_ = 0.0;  // drives the slow drift of the temperatures
    double water_ = 0.0;
    double oil_ = 0.0;
    std::array<std::array<double, 3>, 4> tyres_{};  // °C
    std::array<double, 4> brakes_{};                // °C
    std::array<double, 4> wear_{};
    std::array<double, 4> rotation_{};  // rad/s, negative rolling forward
    int lockedWheel_ = -1;
    double lockLeft_ = 0.0;
};

}  // namespace telvane
