// The live messages of one car: a whole reading first and then at least once a second,
// so a watcher that joins late, or missed a message (live readings go at QoS 0 and the
// outbox drops old ones while the broker is away), is whole again within a second; in
// between only the members whose shown value changed since the message before.
#pragma once

#include <cstdint>
#include <optional>

#include "screen/team/TeamMessages.h"

namespace telvane {

inline constexpr std::uint32_t kWholeLiveEveryMs = 1000;

class LiveStream {
public:
    // The message for `carried` (CarriedLive's) at the tick clock's `nowMs`.
    TeamLiveUpdate Next(const TeamLive& carried, std::uint32_t nowMs);
    // The last reading given to Next once more, whole. Only after a Next.
    TeamLiveUpdate Whole(std::uint32_t nowMs);

private:
    std::optional<TeamLive> last_;
    int sequence_ = kLiveSequences - 1;  // so the first is 0
    std::uint32_t wholeAtMs_ = 0;
};

}  // namespace telvane
