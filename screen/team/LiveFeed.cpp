#include "screen/team/LiveFeed.h"

namespace telvane {

std::optional<TeamLiveUpdate> LiveFeed::Next(const TeamLive& live, std::uint32_t nowMs) {
    const TeamLive carried = CarriedLive(live);
    if (rate_.Admit(carried, nowMs)) {
        sentAtMs_ = nowMs;
        settled_ = false;
        return stream_.Next(carried, nowMs);
    }
    if (settled_ || nowMs - sentAtMs_ < kWholeLiveEveryMs) return std::nullopt;
    settled_ = true;
    return stream_.Whole(nowMs);
}

}  // namespace telvane
