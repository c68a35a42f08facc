// Timing of relayed frames: a server whose ticks the benchmark runs every 10 ms and
// notes, and the pairing of what a client showed with the tick that sent it. Clock is
// the system's monotonic clock, the same in every process of the machine.
#pragma once

#include <QObject>
#include <QTimer>

#include <string>
#include <vector>

#include "bench/core/BenchRig.h"

namespace telvane::bench {

struct ServerTick {
    Clock::time_point start;
    std::string gear;  // of the record published just before
    bool sent = false;  // the previous frame was complete, so this tick handed one over
};

struct ClientShown {
    Clock::time_point at;  // the client's Lectures on the frame had ended
    std::string gear;
};

// Holds the server's own timer and ticks it every 10 ms after publishing the next
// record, noting each tick.
class ServerTicker {
public:
    ServerTicker(TelvaneApp& server, RecordPublisher& publisher);
    void Start() { timer_.start(); }
    void Stop() { timer_.stop(); }
    const std::vector<ServerTick>& ticks() const { return ticks_; }

private:
    QTimer timer_;
    std::vector<ServerTick> ticks_;
};

// Each shown frame paired with the last tick that started before it; the records take
// turns, so a gear that differs from that tick's belongs to no frame of it.
Samples PairWithTicks(const std::vector<ServerTick>& ticks, const std::vector<ClientShown>& shown);

}  // namespace telvane::bench
