/*
 * Simulates the player's car in time steps. Reset must come first, since it sets the vehicle type
 * the other methods read; after that a step is either a Drive or a Stand. Both settle speed and
 * pedals first, then engine, temperatures and wheels, because the later ones read what the earlier
 * ones set. Fill copies the resulting state into the host's record without changing the car.
 */
#include "tools/host/PlayerCar.h"

#include "tools/host/Track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace telvane {
namespace {

constexpr double kKelvin = 273.15;
constexpr double kHeatCycleSeconds = 300.0;
// Wheels run front left, front right, rear left, rear right throughout; radii in metres.
constexpr std::array<double, 4> kWheelRadius{0.30, 0.30, 0.33, 0.33};
constexpr std::array<double, 4> kPressureOffset{-1.5, 1.0, 2.5, 4.0};  // kPa; rears run higher

// Moves `value` towards `target` with time constant `tau` seconds.
double Approach(double value, double target, double seconds, double tau) {
    // The exact exponential never overshoots, however long the step: from 20 towards 100 with tau
    // 20, a 20 s step ends near 70.6.
    return target + (value - target) * std::exp(-seconds / tau);
}

}  // namespace

void PlayerCar::Reset(const VehicleType& type, double travelled, double ambient, double trackTemp) {
    type_ = &type;
    travelled_ = travelled;
    speed_ = 0.0;
    gear_ = 0;
    rpm_ = 0.0f;
    throttle_ = brake_ = steering_ = clutch_ = 0.0;
    lastTarget_ = 0.0;
    fuel_ = type.TankLitres;
    drivingClock_ = 0.0;
    water_ = oil_ = ambient;
    for (auto& tyre : tyres_) {
        tyre.fill(trackTemp);
    }
    brakes_.fill(ambient);
    wear_.fill(1.0);
    rotation_.fill(0.0);
    lockedWheel_ = -1;
}

double PlayerCar::GearTopSpeed(int gear) const {
    // The exponent spaces the low gears wider, and the last gear ends 3 % above TopSpeed: gear 3
    // of 6 reaches 1.03 * 0.5^0.7, about 63 % of it.
    return type_->TopSpeed * 1.03 * std::pow(static_cast<double>(gear) / type_->Gears, 0.7);
}

void PlayerCar::Drive(double seconds, double targetSpeed, double ambient, double trackTemp) {
    const double wasBraking = brake_;
    const double share = speed_ / type_->TopSpeed;
    const double acceleration = AccelerationAt(*type_, speed_);
    double next = speed_;
    if (targetSpeed < speed_ - 0.05) {
        next = std::max(targetSpeed, speed_ - type_->Deceleration * seconds);
        // The share of the strongest braking this step needs: with 1 m/s possible, 0.4 m/s gives
        // 0.4, and 5 m/s is held at 1.0.
        brake_ = std::clamp((speed_ - targetSpeed) / (type_->Deceleration * seconds), 0.15, 1.0);
        throttle_ = 0.0;
    } else if (targetSpeed > speed_ + 0.05 || targetSpeed > lastTarget_) {
        // Also reached when the car already keeps up with a target that rose since the last call;
        // without that test the throttle would drop mid-acceleration.
        next = std::min(targetSpeed, speed_ + acceleration * seconds);
        throttle_ = 1.0;  // out of a corner or up to speed: flat out
        brake_ = 0.0;
    } else {
        throttle_ = 0.35 + 0.5 * share;  // holding a steady speed
        brake_ = 0.0;
    }
    lastTarget_ = targetSpeed;
    // Uses the mean of old and new speed, so it has to run before speed_ is replaced: 20 to 22 m/s
    // over 0.1 s is 2.1 m.
    travelled_ += 0.5 * (speed_ + next) * seconds;
    speed_ = next;
    steering_ = track::Steering(travelled_) * (0.55 + 0.45 * (1.0 - share));
    clutch_ = std::clamp(1.0 - speed_ / 8.0, 0.0, 1.0);
    fuel_ = std::max(0.0f, fuel_ - static_cast<float>(type_->LitresPerKm * speed_ * seconds / 1000.0 *
                                                      (0.25 + 0.75 * throttle_)));
    // Tests for the brake passing 0.85 in this step, so the chance is drawn once per such rise and
    // not on each step of hard braking.
    if (brake_ > 0.85 && wasBraking <= 0.85 && speed_ > 30.0 && random_.Chance(0.3)) {
        lockedWheel_ = random_.Below(2);  // a front wheel locks for a moment
        lockLeft_ = 0.5;
    }
    // Advances only while driving, so the heat cycle pauses while the car stands.
    drivingClock_ += seconds;
    ShiftGears();
    UpdateEngine(true);
    UpdateTemperatures(seconds, ambient, trackTemp);
    UpdateWheels(seconds);
}

void PlayerCar::Stand(double seconds, bool engineRunning, double ambient, double trackTemp) {
    speed_ = 0.0;
    gear_ = 0;
    throttle_ = brake_ = steering_ = 0.0;
    clutch_ = engineRunning ? 1.0 : 0.0;
    if (engineRunning) {
        fuel_ = std::max(0.0f, fuel_ - static_cast<float>(0.0004 * seconds));
    }
    UpdateEngine(engineRunning);
    UpdateTemperatures(seconds, ambient, trackTemp);
    UpdateWheels(seconds);
}

void PlayerCar::Service() {
    if (fuel_ < 0.5f * type_->TankLitres) {
        fuel_ = type_->TankLitres;
    }
    wear_.fill(1.0);
}

void PlayerCar::ShiftGears() {
    if (speed_ <= 0.0) {
        gear_ = 0;
        return;
    }
    gear_ = std::max(gear_, 1);
    // The gap between the two thresholds stops hunting: with a gear topping out at 50 m/s it
    // shifts up above 48 and comes back only below 43. One call moves one gear at most.
    if (gear_ < type_->Gears && speed_ > 0.96 * GearTopSpeed(gear_)) {
        ++gear_;
    } else if (gear_ > 1 && speed_ < 0.86 * GearTopSpeed(gear_ - 1)) {
        --gear_;
    }
}

void PlayerCar::UpdateEngine(bool running) {
    if (!running) {
        rpm_ = 0.0f;
        return;
    }
    const double turning = gear_ > 0 ? type_->MaxRpm * speed_ / GearTopSpeed(gear_) : 0.0;
    rpm_ = static_cast<float>(std::clamp(turning, static_cast<double>(type_->IdleRpm),
                                         static_cast<double>(type_->MaxRpm)));
}

void PlayerCar::UpdateTemperatures(double seconds, double ambient, double trackTemp) {
    const bool moving = speed_ > 0.5;
    const bool running = rpm_ > 0.0f;
    // 0 → 1 → 0 over the heat cycle: a cool stint, a hot one, and back.
    const double heat = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * drivingClock_ / kHeatCycleSeconds);

    // Idling sets the target 4 °C above the present water, so in short steps it climbs about 0.2
    // °C a second for as long as the car idles.
    const double waterTarget = !running ? ambient
                               : moving ? ambient + 58.0 + 26.0 * heat + 4.0 * throttle_
                                        : water_ + 4.0;  // idling without air flow
    water_ = Approach(water_, waterTarget, seconds, running ? 20.0 : 90.0);
    oil_ = Approach(oil_, running ? waterTarget + 5.0 : ambient, seconds, running ? 35.0 : 120.0);

    const double load = std::abs(steering_) * speed_ / 60.0;
    for (int wheel = 0; wheel < 4; ++wheel) {
        const bool left = wheel % 2 == 0;
        // Right-hand turns (steering > 0) load the left tyres, and the other way round.
        const double outside = (left ? steering_ : -steering_) > 0.0 ? 1.0 : 0.4;
        const double target = moving ? trackTemp + 28.0 + 50.0 * heat + 20.0 * load * outside +
                                           8.0 * brake_ + (wheel < 2 ? 4.0 : 0.0)
                                     : trackTemp + 10.0;
        // Camber works the inner edge hardest: index 2 on the left, 0 on the right.
        const std::array<double, 3> edge = left ? std::array<double, 3>{-4.0, 0.0, 5.0}
                                                : std::array<double, 3>{5.0, 0.0, -4.0};
        for (int zone = 0; zone < 3; ++zone) {
            tyres_[wheel][zone] = Approach(tyres_[wheel][zone], target + edge[zone], seconds, moving ? 12.0 : 40.0);
        }
        const double share = wheel < 2 ? 1.0 : 0.7;
        const double heating = brake_ * speed_ * 2.4 * share * (0.7 + 0.8 * heat);
        const double cooling = (brakes_[wheel] - ambient) * (0.02 + speed_ * 0.0008);
        // Heating and cooling are a plain step, not Approach, so the floor stops a long step from
        // cooling below ambient.
        brakes_[wheel] = std::max(ambient, brakes_[wheel] + (heating - cooling) * seconds);
        wear_[wheel] = std::max(0.0, wear_[wheel] - seconds * speed_ * 1e-6 * (1.0 + heat + load));
    }
}

void PlayerCar::UpdateWheels(double seconds) {
    lockLeft_ = std::max(0.0, lockLeft_ - seconds);
    if (lockLeft_ <= 0.0) {
        lockedWheel_ = -1;
    }
    for (int wheel = 0; wheel < 4; ++wheel) {
        const double slip = wheel == lockedWheel_ ? 0.6 : 1.0;
        // Negative is rolling forward: 30 m/s on a 0.30 m wheel gives -100 rad/s, and -60 while it
        // is locked.
        rotation_[wheel] = -speed_ / kWheelRadius[wheel] * slip;
    }
}

void PlayerCar::Fill(HostTelemetry& out) const {
    out = HostTelemetry{};
    out.Gear = gear_;
    out.EngineRpm = rpm_;
    out.WaterTemp = static_cast<float>(water_);
    out.OilTemp = static_cast<float>(oil_);
    out.Throttle = static_cast<float>(throttle_);
    out.Brake = static_cast<float>(brake_);
    out.Steering = static_cast<float>(steering_);
    out.Clutch = static_cast<float>(clutch_);
    out.Fuel = fuel_;
    out.EngineMaxRpm = type_->MaxRpm;
    out.Overheating = water_ > 107.5 ? 1 : 0;
    for (int wheel = 0; wheel < 4; ++wheel) {
        HostWheel& block = out.Wheels[wheel];
        const double meanTyre = (tyres_[wheel][0] + tyres_[wheel][1] + tyres_[wheel][2]) / 3.0;
        block.Rotation = static_cast<float>(rotation_[wheel]);
        block.BrakeTemp = static_cast<float>(brakes_[wheel] + kKelvin);
        // Pressure follows the mean of the three zones: 90 °C gives 162 + 43.4 = 205.4 kPa before
        // the wheel's offset, so 203.9 front left.
        block.Pressure = static_cast<float>(162.0 + 0.62 * (meanTyre - 20.0) + kPressureOffset[wheel]);
        for (int zone = 0; zone < 3; ++zone) {
            block.TyreTemp[zone] = static_cast<float>(tyres_[wheel][zone] + kKelvin);
        }
        block.Wear = static_cast<float>(wear_[wheel]);
    }
}

}  // namespace telvane
