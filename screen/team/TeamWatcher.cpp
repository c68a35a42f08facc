#include "screen/team/TeamWatcher.h"

#include <algorithm>

namespace telvane {
namespace {

bool Follows(const TeamCar& car, const TeamLiveUpdate& change, std::uint32_t nowMs) {
    return car.live && change.Sequence && car.liveSequence == (*change.Sequence + kLiveSequences - 1) % kLiveSequences &&
           nowMs - car.liveHeardAtMs <= kLiveChangeFollowsWithinMs;
}

WatchVerdict Take(TeamCar& car, TeamMessage& message, std::size_t lapBound, std::uint32_t nowMs) {
    switch (message.kind) {
    case TeamMessageKind::Live: {
        const TeamLiveUpdate& update = std::get<TeamLiveUpdate>(message.body);
        if (update.Whole()) {
            car.live = update.Live;
        } else if (Follows(car, update, nowMs)) {
            ApplyLive(update, *car.live);
        } else {
            car.liveSequence = -1;  // so neither do the changes after this one follow
            return WatchVerdict::OutOfStep;
        }
        car.liveSequence = update.Sequence.value_or(-1);
        car.liveHeardAtMs = nowMs;
        car.saidOffline = false;  // a car that speaks is there, whatever its state said
        break;
    }
    case TeamMessageKind::State:
        car.state = std::get<TeamState>(std::move(message.body));
        car.saidOffline = !car.state->Online;
        break;
    case TeamMessageKind::Lap: {
        TeamLap& lap = std::get<TeamLap>(message.body);
        const bool held = std::any_of(car.laps.begin(), car.laps.end(), [&](const TeamLap& l) {
            return l.SessionStartMs == lap.SessionStartMs && l.Number == lap.Number;
        });
        if (held) return WatchVerdict::RepeatedLap;
        car.laps.push_back(std::move(lap));
        if (car.laps.size() > lapBound) car.laps.pop_front();
        car.saidOffline = false;
        break;
    }
    }
    return WatchVerdict::Taken;
}

}  // namespace

TeamWatcher::TeamWatcher(std::string team, WatcherLimits limits) : team_(std::move(team)), limits_(limits) {}

WatchVerdict TeamWatcher::Receive(std::string_view topic, std::string_view payload, std::uint32_t nowMs) {
    const auto verdict = [&] {
        const std::optional<ParsedTopic> parsed = ParseTeamTopic(topic);
        if (!parsed || parsed->team != team_) return WatchVerdict::OtherTeam;
        auto read = ReadTeamMessage(parsed->kind, payload);
        if (!std::holds_alternative<TeamMessage>(read)) return WatchVerdict::BadMessage;
        auto found = cars_.find(parsed->car);
        const bool known = found != cars_.end();
        if (!known) {
            if (cars_.size() >= limits_.cars) return WatchVerdict::TooManyCars;
            found = cars_.emplace(parsed->car, TeamCar{}).first;
        }
        const WatchVerdict taken = Take(found->second, std::get<TeamMessage>(read), limits_.lapsPerCar, nowMs);
        if (taken == WatchVerdict::Taken) {
            found->second.heardAtMs = nowMs;
        } else if (!known) {
            cars_.erase(found);  // a change out of step names no car of its own
        }
        return taken;
    }();
    if (verdict != WatchVerdict::Taken) ++dropped_;
    return verdict;
}

CarPresence TeamWatcher::PresenceOf(const TeamCar& car, std::uint32_t nowMs) const {
    if (car.saidOffline) return CarPresence::Offline;
    return nowMs - car.heardAtMs >= limits_.staleMs ? CarPresence::Stale : CarPresence::Online;
}

}  // namespace telvane
