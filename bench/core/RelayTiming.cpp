/*
 * Publishes a record and runs one server tick every 10 ms, noting each tick's number and start,
 * then matches what the client showed against those notes. The number travels as the track name,
 * which links a showing to its tick. The account needs both lists in time order, as it walks the
 * ticks only once.
 */
#include "bench/core/RelayTiming.h"

#include <unordered_map>

namespace telvane::bench {

ServerTicker::ServerTicker(TelvaneApp& server, RecordPublisher& publisher) {
    HoldTimer(server);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this, &server, &publisher] {
        ServerTick tick;
        tick.publication = publisher.PublishNext();
        // Read before the tick runs, since the tick may change these flags.
        tick.sent = server.flags().ServerConnected && server.flags().ReadyToSend;
        tick.start = Clock::now();
        ticks_.push_back(tick);
        server.Timer1_Tick();
    });
}

RelayAccount AccountForFrames(const std::vector<ServerTick>& ticks, const std::vector<ClientShown>& shown) {
    RelayAccount account;
    account.ticks = ticks.size();
    std::unordered_map<std::uint64_t, std::size_t> tickOf;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        tickOf.emplace(ticks[i].publication, i);
        ticks[i].sent ? ++account.sent : ++account.heldBack;
    }
    std::size_t accountedUpTo = 0;  // ticks before this one are shown or skipped
    for (const ClientShown& s : shown) {
        const auto number = RecordPublisher::NumberShown(s.trackName);
        const auto found = number ? tickOf.find(*number) : tickOf.end();
        if (found == tickOf.end() || found->second < accountedUpTo) continue;
        const std::size_t index = found->second;
        // With ticks 0 to 5 all sent except 2, and 1 and 4 shown, 0 and 3 are skipped and 5 is
        // lost.
        for (std::size_t i = accountedUpTo; i < index; ++i) account.skipped += ticks[i].sent ? 1 : 0;
        ++account.shown;
        account.latencies.push_back(s.at - ticks[index].start);
        accountedUpTo = index + 1;
    }
    for (std::size_t i = accountedUpTo; i < ticks.size(); ++i) account.lost += ticks[i].sent ? 1 : 0;
    return account;
}

}  // namespace telvane::bench
