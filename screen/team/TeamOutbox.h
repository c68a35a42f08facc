// The live readings and laps waiting to go to the broker, between the panel's thread
// (which only adds) and the link's (which takes). Bounded both ways: live readings keep
// the newest few, as an old one is worth nothing once a newer exists; laps keep up to
// their bound and the oldest go first past it, since each lap is a record the team
// wants. The link takes laps before live readings. (The state is no queue: the link
// keeps the newest, MqttLink.h.)
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "screen/team/TeamTopic.h"

namespace telvane {

struct OutgoingMessage {
    TeamMessageKind kind = TeamMessageKind::Live;
    std::string topic;
    std::string payload;

    friend bool operator==(const OutgoingMessage&, const OutgoingMessage&) = default;
};

struct OutboxLimits {
    std::size_t live = 4;
    std::size_t laps = 500;  // several stints of laps through a long outage
};

struct OutboxCounts {
    std::size_t live = 0;
    std::size_t laps = 0;
    std::size_t droppedLive = 0;
    std::size_t droppedLaps = 0;
};

class TeamOutbox {
public:
    explicit TeamOutbox(OutboxLimits limits = {}) : limits_(limits) {}

    void Push(OutgoingMessage message);
    // Laps sent but never confirmed, back at the front in their order, for the next connection.
    void Return(std::deque<OutgoingMessage> laps);
    std::optional<OutgoingMessage> Take();
    OutboxCounts counts() const;

private:
    void BoundLaps();

    OutboxLimits limits_;
    mutable std::mutex mutex_;
    std::deque<OutgoingMessage> laps_;
    std::deque<OutgoingMessage> live_;
    std::size_t droppedLive_ = 0;
    std::size_t droppedLaps_ = 0;
};

}  // namespace telvane
