#include "screen/team/TeamOutbox.h"

namespace telvane {

void TeamOutbox::Push(OutgoingMessage message) {
    const std::lock_guard lock(mutex_);
    switch (message.kind) {
    case TeamMessageKind::Lap:
        laps_.push_back(std::move(message));
        BoundLaps();
        break;
    case TeamMessageKind::Live:
    case TeamMessageKind::State:  // states go to MqttLink::SetPresence; one here counts as a reading
        live_.push_back(std::move(message));
        while (live_.size() > limits_.live) {
            live_.pop_front();
            ++droppedLive_;
        }
        break;
    }
}

void TeamOutbox::Return(std::deque<OutgoingMessage> laps) {
    const std::lock_guard lock(mutex_);
    laps_.insert(laps_.begin(), std::make_move_iterator(laps.begin()), std::make_move_iterator(laps.end()));
    BoundLaps();
}

void TeamOutbox::BoundLaps() {
    while (laps_.size() > limits_.laps) {
        laps_.pop_front();
        ++droppedLaps_;
    }
}

std::optional<OutgoingMessage> TeamOutbox::Take() {
    const std::lock_guard lock(mutex_);
    std::optional<OutgoingMessage> taken;
    if (!laps_.empty()) {
        taken = std::move(laps_.front());
        laps_.pop_front();
    } else if (!live_.empty()) {
        taken = std::move(live_.front());
        live_.pop_front();
    }
    return taken;
}

OutboxCounts TeamOutbox::counts() const {
    const std::lock_guard lock(mutex_);
    return {live_.size(), laps_.size(), droppedLive_, droppedLaps_};
}

}  // namespace telvane
