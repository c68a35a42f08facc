// The messages of the team view, as JSON text on the broker (README, "Team view"). Lap and
// state messages are version 1: an object with "v" (1), "kind" (as the topic's last
// level) and "at" (the sender's wall clock, Unix milliseconds). Live messages are
// version 2, compact for a phone's link: "v" (2), "n" (their place in the car's stream)
// and short member names, each number only to the precision the panel shows; a whole
// reading at least once a second and, between, only the members whose shown value
// changed. A reader takes live messages of version 1 too, and ignores members it does
// not know, so a version may add some; a change that an old reader would misread takes
// the next version.
//
// Writing is for our own readings; reading is for anything on the broker, and so strict:
// at most kMaxTeamMessageBytes, every known member of its type and within a range that a
// car can have, texts bounded and valid UTF-8.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "screen/team/TeamTopic.h"

namespace telvane {

inline constexpr int kTeamFormatVersion = 1;  // of lap and state messages
inline constexpr int kTeamLiveVersion = 2;    // of the live messages written; 1 is read too
inline constexpr int kLiveSequences = 1000;   // "n" counts 0 to 999, then 0 again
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

inline constexpr std::size_t kLiveMembers = 12;     // TeamLive's, in the order above
using LiveMembers = std::bitset<kLiveMembers>;

// One live message. Of version 2, a whole reading (every member) or the members whose
// shown value changed since its car's message before it, whose sequence is one less
// (modulo kLiveSequences). Of version 1, always a whole reading and no sequence.
struct TeamLiveUpdate {
    std::optional<int> Sequence;
    LiveMembers Members;  // those it carries
    TeamLive Live;        // read from a message, the members it does not carry at their defaults

    bool Whole() const { return Members.all(); }
    friend bool operator==(const TeamLiveUpdate&, const TeamLiveUpdate&) = default;
};

// Every member of `live`, as the message `sequence` of its car's stream.
TeamLiveUpdate WholeLive(const TeamLive& live, int sequence);
// The reading as version 2 carries it: the whole numbers of the panel (speed, rpm,
// temperatures, pressures) rounded half to even as it shows them, fuel to 0.01 and lap
// times to 0.001 as it shows them, every member brought within its range.
TeamLive CarriedLive(const TeamLive& live);
// The members in which `a` and `b` differ.
LiveMembers ChangedLive(const TeamLive& a, const TeamLive& b);
// Copies onto `live` the members `update` carries.
void ApplyLive(const TeamLiveUpdate& update, TeamLive& live);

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

// Version 2, the live reading as CarriedLive has it, no "at"; a sequence of none as 0.
std::string WriteTeamMessage(const TeamLiveUpdate& live);
std::string WriteTeamMessage(const TeamLap& lap, std::int64_t atUnixMs);
std::string WriteTeamMessage(const TeamState& state, std::int64_t atUnixMs);

enum class TeamMessageFault {
    TooLarge,
    NotJson,       // or breaks the reader's bounds (JsonReader.h)
    NoVersion,     // no object, or no whole "v"
    NewerVersion,  // a version this panel does not read (for its kind)
    WrongKind,     // "kind" other than the topic's (version 1; version 2 has none)
    BadField,      // missing, of another type, out of range, too long
};

struct TeamMessage {
    TeamMessageKind kind = TeamMessageKind::Live;
    std::int64_t atUnixMs = 0;  // 0 for a live message of version 2, which carries none
    std::variant<TeamLiveUpdate, TeamLap, TeamState> body;
};

// The message of `payload`, which came on a topic of kind `kind`, or why it was refused.
std::variant<TeamMessage, TeamMessageFault> ReadTeamMessage(TeamMessageKind kind, std::string_view payload);

}  // namespace telvane
