// A client's view of its server's frames: whether they still come, and if not, why.
// The client's window must not pass the last reading off as current, yet a server that
// is back within moments is no loss: the feed is lost once no complete frame has come
// for longer than kSilenceMs, counted from the last frame or from the start of waiting,
// whatever the socket did meanwhile. Driven by the program's tick clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/core/FeedLoss.h"
#include "screen/core/SocketFailure.h"
#include "screen/core/TickClock.h"

namespace telvane {

class ServerFeed {
public:
    static constexpr std::uint32_t kSilenceMs = 2000;
    // A connection silent this long is given up and made anew: one whose server's
    // machine went away without closing it would otherwise be held for ever.
    static constexpr std::uint32_t kGiveUpMs = 10000;

    explicit ServerFeed(const TickClock& clock);

    // Waiting starts anew from now, with no loss: client mode chosen, or another server.
    void Restart();
    // A complete frame came.
    void FrameArrived();
    // Once per tick, with the client socket as it stands: connected or not, and the
    // failure of its last attempt with the system's words for it. Returns true when the
    // connection is to be dropped.
    bool Observe(bool connected, SocketFailure failure, std::string_view systemReason);

    // FeedLoss::None while frames come, as of the last Observe or frame.
    FeedLoss loss() const { return loss_; }
    // The system's words for the failure behind the loss; empty when none failed.
    const std::string& systemReason() const { return systemReason_; }

private:
    const TickClock& clock_;
    std::uint32_t lastFrame_ = 0;  // or the start of waiting
    std::uint32_t connectedSince_ = 0;
    bool connected_ = false;
    FeedLoss reason_ = FeedLoss::Silent;  // why no frame would come, as last seen
    std::string systemReason_;
    FeedLoss loss_ = FeedLoss::None;
};

}  // namespace telvane
