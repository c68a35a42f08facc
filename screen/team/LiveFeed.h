// Which live message a car sends at a tick, if any: a reading that shows otherwise than
// the last one sent, as the rate allows (LiveRate.h), whole or as its changes
// (LiveStream.h); and about a second after the last one sent, when nothing has changed
// since, the same reading once more as a whole message, then nothing while it stays the
// same. A change lost on the way (QoS 0) just before the car stands still thus leaves a
// watcher on old values for a second, not for as long as the car stands.
#pragma once

#include <cstdint>
#include <optional>

#include "screen/team/LiveRate.h"
#include "screen/team/LiveStream.h"
#include "screen/team/TeamMessages.h"

namespace telvane {

class LiveFeed {
public:
    explicit LiveFeed(int hz) : rate_(hz) {}

    int hz() const { return rate_.hz(); }
    // The message to send for `live` at the tick clock's `nowMs`.
    std::optional<TeamLiveUpdate> Next(const TeamLive& live, std::uint32_t nowMs);

private:
    LiveRate rate_;
    LiveStream stream_;
    std::uint32_t sentAtMs_ = 0;
    bool settled_ = true;  // nothing sent yet, or the last reading sent went whole after it
};

}  // namespace telvane
