// What the panel's tick hands to the store's writer thread. Pushing never waits for the
// writer: the queue holds a bounded number of items and of traces (a trace is most of a
// lap's bytes), and when either bound is reached it gives up the oldest trace, or the
// oldest item, and counts what it gave up.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "screen/laps/LapTypes.h"

namespace telvane {

// A session begun (no lap), or a lap of that session.
struct WriteItem {
    std::shared_ptr<const SessionInfo> session;
    std::unique_ptr<LapRecord> lap;  // null for a session begun
};

struct WriteQueueLimits {
    std::size_t items = 64;
    std::size_t traces = 8;
};

struct WriteQueueDrops {
    std::int64_t laps = 0;      // laps given up whole, their traces with them
    std::int64_t traces = 0;    // traces given up while their laps stayed
    std::int64_t sessions = 0;  // sessions begun that were given up before their first lap
};

class SessionWriteQueue {
public:
    explicit SessionWriteQueue(WriteQueueLimits limits = {});

    // Adds the item, giving up older ones to stay within the limits; after Close() the
    // item itself is given up.
    void Push(WriteItem item);

    // The oldest item, waiting for one. Nothing once the queue is closed and empty, or
    // closed and past its deadline, when whatever is left is given up.
    std::optional<WriteItem> Pop();

    // Takes no more items; Pop() hands out what is queued until `deadline`.
    void Close(std::chrono::steady_clock::time_point deadline);

    WriteQueueDrops drops() const;

private:
    void CountDropped(const WriteItem& item);
    void KeepWithinLimits();

    const WriteQueueLimits limits_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<WriteItem> items_;
    std::size_t traces_ = 0;
    bool closed_ = false;
    std::chrono::steady_clock::time_point deadline_{};
    WriteQueueDrops drops_;
};

}  // namespace telvane
