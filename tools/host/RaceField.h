// The twenty cars of a practice session, the player's among them: progress round the
// lap, lap counts and times, pit visits and positions by best lap. The other drivers drive themselves;
// the player's progress comes from outside (SetPlayer).
#pragma once

#include "InternalsPlugins/HostRecords.h"
#include "tools/host/PitVisit.h"
#include "tools/host/Random.h"
#include "tools/host/VehicleTypes.h"

#include <array>
#include <cstdint>
#include <span>

namespace telvane {

struct Competitor {
    const char* Driver = "";  // Windows-1252
    bool IsPlayer = false;
    double Pace = 1.0;       // share of the car's limit this driver carries
    double Travelled = 0.0;  // metres this session; negative before the start line
    double Speed = 0.0;      // m/s
    std::int16_t Laps = 0;
    float BestLap = -1.0f;  // seconds; not above 0 while there is no time
    float LastLap = -1.0f;
    double LapStart = 0.0;  // session time when the current lap began
    bool InPits = false;
    PitVisit Pit;  // the other drivers' own pit visits
    std::uint8_t Place = 0;
};

class RaceField {
public:
    static constexpr int kCars = 20;

    explicit RaceField(Random& random);

    // Everyone back to the grid for a new session; the player waits at `playerTravelled`.
    void Reset(double playerTravelled);
    // Moves the other cars on by `seconds` of session time ending at `sessionTime`.
    void Advance(double seconds, double sessionTime, const VehicleType& type);
    // The player's progress, counted like everyone else's.
    void SetPlayer(double travelled, double speed, bool inPits, double sessionTime);

    const Competitor& Player() const { return cars_[kPlayerIndex]; }
    std::span<const Competitor> Cars() const { return cars_; }

    // One host vehicle entry per car, in grid order.
    void Fill(std::span<HostVehicle, kCars> out, const VehicleType& type) const;

private:
    static constexpr int kPlayerIndex = 7;  // somewhere in the middle of the entry list

    void UpdatePlaces();

    Random& random_;
    std::array<Competitor, kCars> cars_{};
};

}  // namespace telvane
