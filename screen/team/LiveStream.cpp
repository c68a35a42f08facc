#include "screen/team/LiveStream.h"

namespace telvane {

TeamLiveUpdate LiveStream::Next(const TeamLive& carried, std::uint32_t nowMs) {
    sequence_ = (sequence_ + 1) % kLiveSequences;
    TeamLiveUpdate update = WholeLive(carried, sequence_);
    if (last_ && nowMs - wholeAtMs_ < kWholeLiveEveryMs) {
        update.Members = ChangedLive(carried, *last_);
    } else {
        wholeAtMs_ = nowMs;
    }
    last_ = carried;
    return update;
}

TeamLiveUpdate LiveStream::Whole(std::uint32_t nowMs) {
    sequence_ = (sequence_ + 1) % kLiveSequences;
    wholeAtMs_ = nowMs;
    return WholeLive(*last_, sequence_);
}

}  // namespace telvane
