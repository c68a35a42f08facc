#include "bench/core/RelayTiming.h"

#include <algorithm>

namespace telvane::bench {

ServerTicker::ServerTicker(TelvaneApp& server, RecordPublisher& publisher) {
    HoldTimer(server);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this, &server, &publisher] {
        ServerTick tick;
        tick.gear = std::to_string(publisher.PublishNext());
        tick.sent = server.flags().ReadyToSend;
        tick.start = Clock::now();
        ticks_.push_back(std::move(tick));
        server.Timer1_Tick();
    });
}

Samples PairWithTicks(const std::vector<ServerTick>& ticks, const std::vector<ClientShown>& shown) {
    Samples samples;
    const ServerTick* paired = nullptr;
    for (const ClientShown& s : shown) {
        const auto after = std::upper_bound(ticks.begin(), ticks.end(), s.at,
                                            [](Clock::time_point at, const ServerTick& t) { return at < t.start; });
        if (after == ticks.begin()) continue;
        const ServerTick& tick = *std::prev(after);
        if (&tick == paired || !tick.sent || tick.gear != s.gear) continue;
        samples.push_back(s.at - tick.start);
        paired = &tick;
    }
    return samples;
}

}  // namespace telvane::bench
