// A believable race weekend for the host simulator: the player's car lapping the
// circuit among nineteen others, with pit stops, short garage spells out of real time
// and, every second garage spell, a new session in the next car of VehicleTypes().
// Deterministic for a given seed and sequence of Advance calls.
#pragma once

#include "InternalsPlugins/HostRecords.h"
#include "tools/host/PitVisit.h"
#include "tools/host/PlayerCar.h"
#include "tools/host/RaceField.h"
#include "tools/host/Random.h"

#include <array>
#include <cstdint>

namespace telvane {

class SessionModel {
public:
    explicit SessionModel(std::uint32_t seed);
    SessionModel(const SessionModel&) = delete;
    SessionModel& operator=(const SessionModel&) = delete;

    // Moves the session on by `seconds` of simulated time, in steps of at most 1/90 s.
    void Advance(double seconds);

    // True while the player drives; false in the garage.
    bool InRealtime() const { return inRealtime_; }
    // The host's records for the current moment. The scoring record's vehicle array
    // belongs to the model and stays valid until the next call of ScoringRecord.
    const HostTelemetry& TelemetryRecord();
    const HostScoring& ScoringRecord();

    double SessionTime() const { return sessionTime_; }
    // 0 for the first session; each session change counts one up.
    int SessionIndex() const { return session_; }

    // What the player's next pit visit is for.
    enum class StopKind { Service, Garage, GarageAndNewSession };

private:

    void Step(double seconds);
    void StartSession(int index);
    void PlanStop(std::int16_t laps);
    void ArriveAtBox();
    double Ambient() const;
    double TrackTemp() const;

    Random random_;
    PlayerCar car_;
    RaceField field_;
    PitVisit pit_;
    StopKind stop_ = StopKind::Garage;
    double pace_ = 0.97;
    double clock_ = 0.0;  // since the program started
    double sessionTime_ = 0.0;
    int session_ = 0;
    bool inRealtime_ = false;
    int yellowSector_ = -1;
    double yellowLeft_ = 0.0;
    HostTelemetry telemetry_{};
    HostScoring scoring_{};
    std::array<HostVehicle, RaceField::kCars> vehicles_{};
};

}  // namespace telvane
