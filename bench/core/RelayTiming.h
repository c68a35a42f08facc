// Timing of relayed frames: a server whose ticks the benchmark runs every 10 ms and
// notes, and the account of every frame those ticks sent, from what the client showed.
// Clock is the system's monotonic clock, the same in every process of the machine.
#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/core/BenchRig.h"

namespace telvane::bench {

struct ServerTick {
    Clock::time_point start;
    std::uint64_t publication = 0;  // the record published just before
    bool sent = false;  // the previous frame was complete, so this tick handed one over
};

struct ClientShown {
    Clock::time_point at;     // the client's Lectures on the frame had ended
    std::string trackName;    // as the client showed it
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

// Every tick accounted for. A frame goes out on a tick whose previous frame was
// complete; otherwise the server held it back. A frame sent is shown, or skipped (a
// newer one was shown, so it arrived with or before that one: the stream keeps order),
// or lost (nothing after it was shown).
struct RelayAccount {
    Samples latencies;  // of every shown frame: from its tick's start to its showing
    std::size_t ticks = 0;
    std::size_t heldBack = 0;
    std::size_t sent = 0;
    std::size_t shown = 0;
    std::size_t skipped = 0;
    std::size_t lost = 0;
};

// The client's showings in the order they came; one that repeats the last (an arrival
// that completed no frame) or names no tick of `ticks` counts for nothing.
RelayAccount AccountForFrames(const std::vector<ServerTick>& ticks, const std::vector<ClientShown>& shown);

}  // namespace telvane::bench
