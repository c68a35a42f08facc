// Which live readings go to the broker: only one that differs from the last one sent,
// and no more than the rate allows, so a car standing in the garage sends nothing and a
// fast panel tick does not flood the team's link.
#pragma once

#include <cstdint>
#include <optional>

#include "screen/team/TeamMessages.h"

namespace telvane {

inline constexpr int kMinLiveHz = 1;
inline constexpr int kMaxLiveHz = 20;

class LiveRate {
public:
    // `hz` outside kMinLiveHz..kMaxLiveHz is brought to the nearer end.
    explicit LiveRate(int hz);

    int hz() const { return hz_; }
    // True when `live` is to be sent now; it then counts as sent.
    bool Admit(const TeamLive& live, std::uint32_t nowMs);

private:
    int hz_;
    std::optional<TeamLive> sent_;
    std::uint32_t sentAtMs_ = 0;
};

}  // namespace telvane
