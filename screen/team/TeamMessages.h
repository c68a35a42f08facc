// The messages of the team view, as JSON text on the broker (README, "Team view"). Every
// message is an object with "v" (the format's version, 1), "kind" (as the topic's last
// level) and "at" (the sender's wall clock, Unix milliseconds). A reader takes version 1
// and ignores members it does not know, so a later v1 may add some; a change that an old
// reader would misread takes version 2.
//
// Writing is for our own readings; reading is for anything on the broker, and so strict:
// at most kMaxTeamMessageBytes, every known member of its type and within a range that a
// car can have, texts bounded and valid UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "screen/team/TeamTopic.h"

namespace telvane {

inline constexpr int kTeamFormatVersion = 1;
inline constexpr std::size_t kMaxTeamMessageBytes = 16 * 1024;
inline constexpr std::size_t kMaxTeamTextBytes = 64;  // driver, vehicle and track names
inline constexpr std::size_t kStateLaps = 5;          // last laps a state names
inline constexpr std::size_t kTeamWheels = 4;         // front left, front right, rear left, rear right

// The car as one reading shows it. Metric: km/h, litres, seconds, °C, kPa.
struct TeamLive {
    int Place = 0;  // 0 when unknown
    int LapCount = 0;  // laps completed
    float SpeedKmh = 0;
    float EngineRpm = 0;
    int Gear = 0;  // -1 reverse, 0 neutral
    float Fuel = 0;
    float LastLapTime = 0;  // 0 for none
    float BestLapTime = 0;
    bool InPits = false;
    std::array<float, kTeamWheels * 3> TyreTemp{};  // wheel-major, three zones each
    std::array<float, kTeamWheels> TyrePressure{};
    std::array<float, kTeamWheels> BrakeTemp{};

    friend bool operator==(const TeamLive&, const TeamLive&) = default;
};

// One complete lap. A lap is known by its session and number, so one sent twice (after
// a reconnect) is taken once.
struct TeamLap {
    std::int64_t SessionStartMs = 0;  // Unix milliseconds
    int Number = 0;
    double LapTime = 0;
    float FuelUsed = 0;
    float TopSpeedKmh = 0;
    bool InLap = false;
    bool OutLap = false;
    std::array<float, kTeamWheels> TyreTempAverage{};
    std::array<float, kTeamWheels> BrakeTempAverage{};

    friend bool operator==(const TeamLap&, const TeamLap&) = default;
};

struct TeamLapTime {
    int Number = 0;
    double LapTime = 0;

    friend bool operator==(const TeamLapTime&, const TeamLapTime&) = default;
};

// Who and where, kept by the broker (retained); its last will says the same with
// Online false.
struct TeamState {
    bool Online = false;
    std::string Driver;
    std::string Vehicle;
    std::string Track;
    std::int64_t SessionStartMs = 0;
    double BestLapTime = 0;  // of complete laps; 0 for none
    std::vector<TeamLapTime> LastLaps;  // oldest first, at most kStateLaps

    friend bool operator==(const TeamState&, const TeamState&) = default;
};

std::string WriteTeamMessage(const TeamLive& live, std::int64_t atUnixMs);
std::string WriteTeamMessage(const TeamLap& lap, std::int64_t atUnixMs);
std::string WriteTeamMessage(const TeamState& state, std::int64_t atUnixMs);

enum class TeamMessageFault {
    TooLarge,
    NotJson,       // or breaks the reader's bounds (JsonReader.h)
    NoVersion,     // no object, or no whole "v"
    NewerVersion,  // a version this panel does not read
    WrongKind,     // "kind" other than the topic's
    BadField,      // missing, of another type, out of range, too long
};

struct TeamMessage {
    TeamMessageKind kind = TeamMessageKind::Live;
    std::int64_t atUnixMs = 0;
    std::variant<TeamLive, TeamLap, TeamState> body;
};

// The message of `payload`, which came on a topic of kind `kind`, or why it was refused.
std::variant<TeamMessage, TeamMessageFault> ReadTeamMessage(TeamMessageKind kind, std::string_view payload);

}  // namespace telvane
