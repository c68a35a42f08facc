/*
 * Simulates the cars of a session and ranks them by best lap. Advance moves the computer's cars,
 * while the player's car is only told its position through SetPlayer; both count laps by CountLaps
 * and then renew the places. Pit stops are drawn at random as a lap is completed, from the
 * generator shared with the caller, and Fill writes the present state out as the host's vehicle
 * records.
 */
#include "tools/host/RaceField.h"

#include "tools/host/Track.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace telvane {
namespace {

// Windows-1252, as the host stores names; the UTF-8 spelling beside each.
constexpr std::array<const char*, RaceField::kCars> kDrivers{
    "J\xFCrgen Wei\xDF",                 // Jürgen Weiß
    "Ram\xF3n Pe\xF1" "alver",           // Ramón Peñalver
    "S\xF8ren Kj\xE6r",                  // Søren Kjær
    "Chlo\xE9 Dub\x9C" "uf",             // Chloé Dubœuf
    "Milo\x9A \x8Aimek",                 // Miloš Šimek
    "Ana S\xF6" "derstr\xF6m",           // Ana Söderström
    "Fran\xE7ois Lef\xE8vre",            // François Lefèvre
    "Jos\xE9 \xD1\xFA\xF1" "ez",         // José Ñúñez, the player
    "\xCD\xF1igo Arrizabalaga",          // Íñigo Arrizabalaga
    "Mark Evans",
    "Luca Bianchi",
    "Hannah \xD6" "berg",                // Hannah Öberg
    "Tom\xE1s \xD3 Briain",              // Tomás Ó Briain
    "Yuki Tanaka",
    "Pedro Gon\xE7" "alves",             // Pedro Gonçalves
    "Emma Laurent",
    "Niels Vesterg\xE5rd",               // Niels Vestergård
    "Zo\xEB Martin",                     // Zoë Martin
    "Andr\xE9s Ca\xF1izares",            // Andrés Cañizares
    "Piotr Nowak",
};

constexpr double kPitStopSeconds = 6.0;
// Drawn once per completed lap: on average one stop in about 17 laps.
constexpr double kPitChancePerLap = 0.06;

// Counts laps as the car crosses the start line between `before` and its position now.
void CountLaps(Competitor& car, double before, double sessionTime) {
    // Floor, not truncation, puts the grid on lap -1: a car at -15 m is there until it crosses the
    // line into lap 0.
    const auto lapOf = [](double travelled) { return std::floor(travelled / track::kLapLength); };
    const double crossed = lapOf(car.Travelled);
    if (crossed <= lapOf(before)) {
        return;
    }
    // The moment of crossing, between this step's two positions.
    const double overshoot = car.Travelled - crossed * track::kLapLength;
    // Dates the crossing back into the step: 3 m past the line at 60 m/s means 0.05 s ago. The
    // floor of 1 m/s avoids a division by zero.
    const double when = sessionTime - overshoot / std::max(car.Speed, 1.0);
    // The first crossing from the grid only starts the clock; no lap has been driven yet.
    if (crossed >= 1.0) {
        car.Laps = static_cast<std::int16_t>(crossed);
        car.LastLap = static_cast<float>(when - car.LapStart);
        car.BestLap = car.BestLap > 0.0f ? std::min(car.BestLap, car.LastLap) : car.LastLap;
    }
    // Set last, because LastLap above is measured from the old value.
    car.LapStart = when;
}

void CopyName(char* field, std::size_t size, const char* name) {
    std::memset(field, 0, size);
    // Copying at most size - 1 bytes leaves the last zero in place, so a long name is cut but
    // still terminated.
    std::strncpy(field, name, size - 1);
}

}  // namespace

RaceField::RaceField(Random& random) : random_(random) {
    for (int i = 0; i < kCars; ++i) {
        cars_[i].Driver = kDrivers[i];
        cars_[i].IsPlayer = i == kPlayerIndex;
    }
    // Has to follow the loop: Reset carries over each car's Driver and IsPlayer and clears the
    // rest.
    Reset(0.0);
}

void RaceField::Reset(double playerTravelled) {
    int slot = 0;
    for (Competitor& car : cars_) {
        const char* driver = car.Driver;
        const bool player = car.IsPlayer;
        car = Competitor{};
        car.Driver = driver;
        car.IsPlayer = player;
        if (player) {
            car.Travelled = playerTravelled;
        } else {
            car.Pace = random_.Uniform(0.90, 0.99);
            // Only the other cars take a slot (-15, -24, -33 m and so on), so the player leaves no
            // gap.
            car.Travelled = -15.0 - 9.0 * slot++;  // a staggered grid behind the line
        }
    }
    UpdatePlaces();
}

void RaceField::Advance(double seconds, double sessionTime, const VehicleType& type) {
    for (Competitor& car : cars_) {
        if (car.IsPlayer) {
            continue;
        }
        const double before = car.Travelled;
        car.Pit.Update(car.Travelled, seconds);
        const double limit = car.Pit.SpeedCap(track::SpeedLimit(car.Travelled, type) * car.Pace);
        // Speed builds up with the car's acceleration but drops to a lower limit at once.
        car.Speed = std::min(limit, car.Speed + AccelerationAt(type, car.Speed) * seconds);
        car.Travelled += car.Speed * seconds;
        car.InPits = car.Pit.InPits();
        const std::int16_t lapsBefore = car.Laps;
        CountLaps(car, before, sessionTime);
        // Laps stays 0 at the first crossing, so no stop is planned there.
        if (car.Laps != lapsBefore && random_.Chance(kPitChancePerLap)) {
            car.Pit.Plan(kPitStopSeconds);
        }
    }
    UpdatePlaces();
}

void RaceField::SetPlayer(double travelled, double speed, bool inPits, double sessionTime) {
    Competitor& player = cars_[kPlayerIndex];
    // The old position has to be read before it is replaced, as CountLaps compares the two.
    const double before = player.Travelled;
    player.Travelled = travelled;
    player.Speed = speed;
    player.InPits = inPits;
    CountLaps(player, before, sessionTime);
    UpdatePlaces();
}

void RaceField::UpdatePlaces() {
    std::array<int, kCars> order{};
    std::iota(order.begin(), order.end(), 0);
    // Practice sessions rank by best lap; cars without a time follow in entry order.
    const auto rankTime = [this](int i) {
        return cars_[i].BestLap > 0.0f ? cars_[i].BestLap : std::numeric_limits<float>::infinity();
    };
    // Cars without a time compare equal at infinity, so only a stable sort holds their order: best
    // laps of 90.1, none and 89.5 take places 2, 3 and 1.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rankTime(a) < rankTime(b); });
    for (int place = 0; place < kCars; ++place) {
        cars_[order[place]].Place = static_cast<std::uint8_t>(place + 1);
    }
}

void RaceField::Fill(std::span<HostVehicle, kCars> out, const VehicleType& type) const {
    for (int i = 0; i < kCars; ++i) {
        const Competitor& car = cars_[i];
        HostVehicle& entry = out[i];
        entry = HostVehicle{};
        CopyName(entry.DriverName, sizeof entry.DriverName, car.Driver);
        CopyName(entry.VehicleName, sizeof entry.VehicleName, type.Name);
        entry.Laps = car.Laps;
        entry.Sector = track::Sector(car.Travelled);
        entry.BestLapTime = car.BestLap;
        entry.LastLapTime = car.LastLap;
        entry.IsPlayer = car.IsPlayer ? 1 : 0;
        entry.InPits = car.InPits ? 1 : 0;
        entry.Place = car.Place;
        entry.LapStartTime = static_cast<float>(car.LapStart);
        const Vector3 position = track::Position(car.Travelled);
        const Vector3 direction = track::Direction(car.Travelled);
        for (int axis = 0; axis < 3; ++axis) {
            entry.Position[axis] = static_cast<float>(position[axis]);
            entry.Velocity[axis] = static_cast<float>(direction[axis] * car.Speed);
        }
    }
}

}  // namespace telvane
