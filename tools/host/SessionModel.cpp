/*
 * Plays one simulated session after another and turns the state into the host's telemetry and
 * scoring records. Each step updates the pit visit first, then the player's car, the field and the
 * yellow flag. When the field counts a new player lap, the step draws a new pace and may plan a
 * stop, which ArriveAtBox carries out once the pit visit turns to stopped. One generator is shared
 * by the model, the car and the field, so the order of these calls is part of what a seed
 * reproduces.
 */
#include "tools/host/SessionModel.h"

#include "tools/host/Track.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

namespace telvane {
namespace {

constexpr double kStep = 1.0 / 90.0;
constexpr double kFirstGarageSeconds = 4.0;
constexpr double kGarageSeconds = 12.0;
constexpr double kServiceSeconds = 7.0;
constexpr std::uint8_t kGreenFlagPhase = 5;
constexpr double kYellowSeconds = 15.0;
constexpr double kYellowsPerSecond = 1.0 / 60.0;

// Sessions of eight laps: a pit stop, a garage spell, and a garage spell that ends
// the session; indexed by the laps done when the lap before the stop begins.
using StopKind = SessionModel::StopKind;
constexpr std::array<std::optional<StopKind>, 8> kStopPlan{
    std::nullopt, std::nullopt, StopKind::Service,    std::nullopt,
    StopKind::Garage, std::nullopt, std::nullopt, StopKind::GarageAndNewSession};

// Starting at the pit box of the lap before the first, behind the start line.
constexpr double kGarageTravelled = track::kPitBox - track::kLapLength;

double Wave(double seconds, double period, double phase = 0.0) {
    return std::sin(2.0 * std::numbers::pi * seconds / period + phase);
}

}  // namespace

// StartSession asks for the usual 12 s garage spell; the StandNow after it asks for 4 s instead,
// for the first session only. random_ must stay declared ahead of car_ and field_, whose
// constructors take it.
SessionModel::SessionModel(std::uint32_t seed) : random_(seed), car_(random_), field_(random_) {
    StartSession(0);
    pit_.StandNow(kFirstGarageSeconds);
}

// Follows clock_, which a new session leaves running, so the weather carries on across sessions:
// 15 to 23 in waves of 1800 s.
double SessionModel::Ambient() const { return 19.0 + 4.0 * Wave(clock_, 1800.0); }

double SessionModel::TrackTemp() const { return Ambient() + 9.0 + 5.0 * Wave(clock_, 1200.0, 1.0); }

void SessionModel::StartSession(int index) {
    const auto types = VehicleTypes();
    session_ = index;
    sessionTime_ = 0.0;
    field_.Reset(kGarageTravelled);
    // The index wraps round the list: with three types, session 3 is back at type 0.
    car_.Reset(types[static_cast<std::size_t>(index) % types.size()], kGarageTravelled, Ambient(), TrackTemp());
    pit_.StandNow(kGarageSeconds);
    stop_ = StopKind::Garage;
    inRealtime_ = false;
}

void SessionModel::Advance(double seconds) {
    while (seconds > 0.0) {
        // The last step takes the remainder: 1/60 s becomes one step of 1/90 s and one of 1/180 s.
        const double step = std::min(seconds, kStep);
        Step(step);
        seconds -= step;
    }
}

void SessionModel::Step(double seconds) {
    clock_ += seconds;
    sessionTime_ += seconds;

    const PitVisit::Stage before = pit_.Current();
    // Works from the position reached in the step before. Comparing the stages on either side of
    // this call makes arrival and departure act once, not on each step of the stand.
    pit_.Update(car_.Travelled(), seconds);
    const PitVisit::Stage now = pit_.Current();
    if (now == PitVisit::Stage::Stopped && before != PitVisit::Stage::Stopped) {
        ArriveAtBox();
    } else if (now == PitVisit::Stage::Leaving && before == PitVisit::Stage::Stopped) {
        inRealtime_ = true;  // out of the garage, or done with the stop
    }

    if (now == PitVisit::Stage::Stopped) {
        car_.Stand(seconds, inRealtime_, Ambient(), TrackTemp());
    } else {
        const double limit = track::SpeedLimit(car_.Travelled(), car_.Type()) * pace_;
        car_.Drive(seconds, pit_.SpeedCap(limit), Ambient(), TrackTemp());
    }

    // Read after ArriveAtBox, so that the field reset of a new session is not taken for a finished
    // lap.
    const std::int16_t lapsBefore = field_.Player().Laps;
    field_.Advance(seconds, sessionTime_, car_.Type());
    field_.SetPlayer(car_.Travelled(), car_.Speed(), pit_.InPits(), sessionTime_);
    if (field_.Player().Laps != lapsBefore) {
        pace_ = random_.Uniform(0.955, 0.995);
        PlanStop(field_.Player().Laps);
    }

    yellowLeft_ -= seconds;
    // A new yellow is drawn only when none is running. The chance scales with the step: 1/60 per
    // second gives 1 in 5400 for a step of 1/90 s.
    if (yellowLeft_ <= 0.0) {
        yellowSector_ = -1;
        if (random_.Chance(kYellowsPerSecond * seconds)) {
            yellowSector_ = random_.Below(3);
            yellowLeft_ = kYellowSeconds;
        }
    }
}

void SessionModel::PlanStop(std::int16_t laps) {
    // What the player does at the end of the lap that follows lap `laps` of the session.
    const std::optional<StopKind> planned = kStopPlan[static_cast<std::size_t>(laps) % kStopPlan.size()];
    // One and a half laps at the full-throttle rate; at 0.95 litres per km that is 1.5 * 0.95 *
    // 4.012, about 5.7 litres. It matters only on laps without a planned stop.
    const bool lowOnFuel = car_.Fuel() < 1.5 * car_.Type().LitresPerKm * track::kLapLength / 1000.0;
    if (planned.has_value()) {
        stop_ = *planned;
    } else if (lowOnFuel) {
        stop_ = StopKind::Service;
    } else {
        return;
    }
    pit_.Plan(stop_ == StopKind::Service ? kServiceSeconds : kGarageSeconds);
}

void SessionModel::ArriveAtBox() {
    switch (stop_) {
    case StopKind::Service:
        car_.Service();
        break;
    case StopKind::Garage:
        car_.Service();
        inRealtime_ = false;
        break;
    case StopKind::GarageAndNewSession:
        StartSession(session_ + 1);
        break;
    }
}

const HostTelemetry& SessionModel::TelemetryRecord() {
    car_.Fill(telemetry_);
    return telemetry_;
}

const HostScoring& SessionModel::ScoringRecord() {
    // A fresh record drops the sector flag of an earlier yellow and keeps the last byte of
    // TrackName zero, which the strncpy below never writes.
    scoring_ = HostScoring{};
    std::strncpy(scoring_.TrackName, track::kName, sizeof scoring_.TrackName - 1);
    scoring_.LapDistance = static_cast<float>(track::kLapLength);
    scoring_.VehicleCount = RaceField::kCars;
    scoring_.SessionPhase = kGreenFlagPhase;
    scoring_.YellowFlagState = 0;
    if (yellowSector_ >= 0) {
        scoring_.SectorFlags[yellowSector_] = 1;
    }
    scoring_.AmbientTemp = static_cast<float>(Ambient());
    scoring_.TrackTemp = static_cast<float>(TrackTemp());
    field_.Fill(vehicles_, car_.Type());
    scoring_.Vehicles = vehicles_.data();
    return scoring_;
}

}  // namespace telvane
