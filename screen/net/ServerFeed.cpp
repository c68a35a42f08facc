#include "screen/net/ServerFeed.h"

namespace telvane {
namespace {

FeedLoss LossOf(SocketFailure failure) {
    switch (failure) {
        case SocketFailure::Refused:
            return FeedLoss::Refused;
        case SocketFailure::ClosedByPeer:
            return FeedLoss::ClosedByServer;
        case SocketFailure::TimedOut:
        case SocketFailure::None:
            return FeedLoss::Silent;
        case SocketFailure::PermissionDenied:
        case SocketFailure::AddressInUse:
        case SocketFailure::Other:
            break;
    }
    return FeedLoss::Unreachable;
}

}  // namespace

ServerFeed::ServerFeed(const TickClock& clock) : clock_(clock) { Restart(); }

void ServerFeed::Restart() {
    lastFrame_ = clock_.TickCount();
    connected_ = false;
    reason_ = FeedLoss::Silent;
    systemReason_.clear();
    loss_ = FeedLoss::None;
}

void ServerFeed::FrameArrived() {
    const std::uint32_t now = clock_.TickCount();
    lastFrame_ = now;
    if (!connected_) connectedSince_ = now;  // the frame proves the connection before a tick sees it
    connected_ = true;
    reason_ = FeedLoss::Silent;
    systemReason_.clear();
    loss_ = FeedLoss::None;
}

bool ServerFeed::Observe(bool connected, SocketFailure failure, std::string_view systemReason) {
    const std::uint32_t now = clock_.TickCount();
    if (connected && !connected_) connectedSince_ = now;
    connected_ = connected;
    // A connection that stands says the earlier attempts' failures are past; without
    // one, the latest failure is the reason until another replaces it.
    if (connected) {
        reason_ = FeedLoss::Silent;
        systemReason_.clear();
    } else if (failure != SocketFailure::None) {
        reason_ = LossOf(failure);
        systemReason_ = systemReason;
    }
    // Unsigned differences: the tick count wraps.
    const std::uint32_t quiet = now - lastFrame_;
    loss_ = quiet > kSilenceMs ? reason_ : FeedLoss::None;
    const bool giveUp = connected && quiet > kGiveUpMs && now - connectedSince_ > kGiveUpMs;
    // The caller drops it, so whatever connection is seen next is a new one.
    if (giveUp) connected_ = false;
    return giveUp;
}

}  // namespace telvane
