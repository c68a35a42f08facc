// The simulator's part for the end-to-end figures: a thread that drives the real plugin
// through the host interface at the simulator's 90 updates a second, in real time, and
// notes when each telemetry update call began. Each update carries its own mark as the
// engine speed, which the panel shows as a whole number.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "tools/host/PluginHost.h"
#include "tools/host/PluginLibrary.h"
#include "tools/host/SessionModel.h"

namespace telvane::bench {

using Clock = std::chrono::steady_clock;

class StampedHost {
public:
    // Room for this many updates; the host stops publishing when it is full.
    explicit StampedHost(std::size_t capacity);
    ~StampedHost() { Stop(); }

    // Loads the plugin beside this program and starts the thread; false, with the reason
    // on the error output, when the plugin cannot be had.
    bool Start();
    void Stop();

    // Updates whose call has begun.
    std::size_t Published() const { return published_.load(); }
    // The update whose mark the panel shows, among those published: the newest with it.
    std::optional<std::size_t> UpdateMarked(std::int32_t shownRpm) const;
    // When the update call of update `n` began.
    Clock::time_point CallOf(std::size_t n) const;

private:
    void Run();

    PluginLibrary library_;
    std::unique_ptr<PluginHost> host_;
    SessionModel session_{7};
    std::unique_ptr<std::atomic<std::int64_t>[]> callNs_;
    std::size_t capacity_;
    std::atomic<std::size_t> published_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace telvane::bench
