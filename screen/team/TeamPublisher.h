// A panel's side of the team view: what it reads, as messages to its car's topics. The
// panel's tick calls these and they only build a message and queue it; the link's
// thread does the sending (MqttLink.h).
#pragma once

#include <cstdint>
#include <string>

#include "screen/team/LiveFeed.h"
#include "screen/team/MqttLink.h"
#include "screen/team/TeamMessages.h"

namespace telvane {

struct TeamIdentity {
    std::string team;
    std::string car;
};

class TeamPublisher {
public:
    // `options.clientId` and `options.subscription` are the publisher's own to set.
    TeamPublisher(TeamIdentity identity, MqttOptions options, int liveHz, OutboxLimits limits = {});
    // A clean stop: the retained state says offline.
    ~TeamPublisher();
    TeamPublisher(const TeamPublisher&) = delete;
    TeamPublisher& operator=(const TeamPublisher&) = delete;

    // The live reading goes when it shows otherwise than the last one sent and the rate
    // allows, whole or as its changes, and whole once more when it settles (LiveFeed.h).
    void Live(const TeamLive& live, std::uint32_t tickMs);
    void Lap(const TeamLap& lap, std::int64_t unixMs);
    // Online is set here; the last will is the same state, offline, re-armed when the
    // driver, vehicle, track or session changes (MqttLink.h). The first state starts the
    // link; what comes before it waits in the outbox.
    void State(TeamState state, std::int64_t unixMs);

    const TeamIdentity& identity() const { return identity_; }
    LinkReport report() const { return link_.report(); }
    OutboxCounts counts() const { return link_.counts(); }
    std::size_t connections() const { return link_.connections(); }

private:
    TeamIdentity identity_;
    LiveFeed feed_;
    TeamState state_;
    std::int64_t stateAtMs_ = 0;
    MqttLink link_;
};

}  // namespace telvane
