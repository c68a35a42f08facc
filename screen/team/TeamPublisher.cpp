#include "screen/team/TeamPublisher.h"

#include <tuple>

#include "screen/team/ClientId.h"

namespace telvane {
namespace {

// What the last will must name as it is: the car's driver, vehicle, track and session. The
// best lap and the last laps are the will's as of its connection; re-arming the will for
// them would reconnect on every lap.
auto IdentityOf(const TeamState& state) { return std::tie(state.Driver, state.Vehicle, state.Track, state.SessionStartMs); }

MqttOptions PublisherOptions(MqttOptions options) {
    options.clientId = TeamClientId("car");
    options.subscription.clear();
    return options;
}

}  // namespace

TeamPublisher::TeamPublisher(TeamIdentity identity, MqttOptions options, int liveHz, OutboxLimits limits)
    : identity_(std::move(identity)), feed_(liveHz), link_(PublisherOptions(std::move(options)), limits) {}

TeamPublisher::~TeamPublisher() {
    TeamState farewell = state_;
    farewell.Online = false;
    link_.Stop(OutgoingMessage{TeamMessageKind::State, TeamTopic(identity_.team, identity_.car, TeamMessageKind::State),
                               WriteTeamMessage(farewell, stateAtMs_)});
}

void TeamPublisher::Live(const TeamLive& live, std::uint32_t tickMs) {
    const std::optional<TeamLiveUpdate> update = feed_.Next(live, tickMs);
    if (!update) return;
    link_.Send({TeamMessageKind::Live, TeamTopic(identity_.team, identity_.car, TeamMessageKind::Live), WriteTeamMessage(*update)});
}

void TeamPublisher::Lap(const TeamLap& lap, std::int64_t unixMs) {
    link_.Send({TeamMessageKind::Lap, TeamTopic(identity_.team, identity_.car, TeamMessageKind::Lap), WriteTeamMessage(lap, unixMs)});
}

void TeamPublisher::State(TeamState state, std::int64_t unixMs) {
    state.Online = true;
    const bool rearm = IdentityOf(state) != IdentityOf(state_);
    state_ = state;
    stateAtMs_ = unixMs;
    const std::string topic = TeamTopic(identity_.team, identity_.car, TeamMessageKind::State);
    TeamState will = state;
    will.Online = false;
    link_.SetPresence({TeamMessageKind::State, topic, WriteTeamMessage(state, unixMs)},
                      {TeamMessageKind::State, topic, WriteTeamMessage(will, unixMs)}, rearm);
    link_.Start();  // from the first state on: no connection goes without its last will
}

}  // namespace telvane
