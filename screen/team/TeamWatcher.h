// What a team watcher knows of each car of its team, from the broker's messages alone.
// It only reads: a message is shown, or dropped when it breaks the format, and nothing
// in it is acted on. Ages come from this panel's own clock at receipt, never from the
// sender's, which may be set to any time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "screen/team/LiveStream.h"
#include "screen/team/TeamMessages.h"

namespace telvane {

enum class CarPresence {
    Online,
    Stale,    // nothing heard for the stale bound
    Offline,  // said so: a clean stop, or its last will
};

struct TeamCar {
    std::optional<TeamLive> live;
    int liveSequence = -1;  // of the live message taken last; -1 when no change may follow it
    std::uint32_t liveHeardAtMs = 0;  // when that message came
    std::optional<TeamState> state;
    std::deque<TeamLap> laps;  // oldest first, at most WatcherLimits::lapsPerCar
    std::uint32_t heardAtMs = 0;
    bool saidOffline = false;
};

// A change comes within a second of the message it follows (a whole one at least every
// second, LiveStream.h); more than this after it, its sequence number may have gone round
// the counter meanwhile (a watcher away for exactly kLiveSequences messages), so it waits
// for the next whole one. The margin is for a link that held messages up.
inline constexpr std::uint32_t kLiveChangeFollowsWithinMs = kWholeLiveEveryMs + 1000;

struct WatcherLimits {
    std::uint32_t staleMs = 5000;
    std::size_t cars = 64;         // a flood of made-up car names stops here
    std::size_t lapsPerCar = 100;
};

enum class WatchVerdict {
    Taken,
    OtherTeam,     // or no topic of the team view
    BadMessage,    // TeamMessages.h refused it
    RepeatedLap,   // a lap already held, sent again after a reconnect
    OutOfStep,     // a live change whose message before it was not taken, or long ago: the next whole one is waited for
    TooManyCars,
};

class TeamWatcher {
public:
    TeamWatcher(std::string team, WatcherLimits limits = {});

    const std::string& team() const { return team_; }
    const WatcherLimits& limits() const { return limits_; }
    void SetStaleMs(std::uint32_t staleMs) { limits_.staleMs = staleMs; }

    WatchVerdict Receive(std::string_view topic, std::string_view payload, std::uint32_t nowMs);

    const std::map<std::string, TeamCar>& cars() const { return cars_; }
    CarPresence PresenceOf(const TeamCar& car, std::uint32_t nowMs) const;
    // Messages dropped since the start, of every verdict but Taken.
    std::size_t dropped() const { return dropped_; }

private:
    std::string team_;
    WatcherLimits limits_;
    std::map<std::string, TeamCar> cars_;
    std::size_t dropped_ = 0;
};

}  // namespace telvane
