#include "screen/team/LiveRate.h"

#include <algorithm>

namespace telvane {

LiveRate::LiveRate(int hz) : hz_(std::clamp(hz, kMinLiveHz, kMaxLiveHz)) {}

bool LiveRate::Admit(const TeamLive& live, std::uint32_t nowMs) {
    const std::uint32_t interval = 1000 / static_cast<std::uint32_t>(hz_);
    if (sent_ && (*sent_ == live || nowMs - sentAtMs_ < interval)) return false;
    sent_ = live;
    sentAtMs_ = nowMs;
    return true;
}

}  // namespace telvane
