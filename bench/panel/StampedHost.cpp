#include "bench/panel/StampedHost.h"

#include <iostream>

namespace telvane::bench {
namespace {

constexpr double kUpdatesPerSecond = 90.0;
constexpr double kScoringPerSecond = 5.0;
// Marks run over this many engine speeds from kFirstMark on, all under the maximum.
constexpr std::int32_t kFirstMark = 1000;
constexpr std::int32_t kMarks = 20000;
constexpr float kMaximumRpm = 30000.0f;

std::int32_t MarkOf(std::size_t update) { return kFirstMark + static_cast<std::int32_t>(update % kMarks); }

}  // namespace

StampedHost::StampedHost(std::size_t capacity)
    : callNs_(std::make_unique<std::atomic<std::int64_t>[]>(capacity)), capacity_(capacity) {}

bool StampedHost::Start() {
    if (!library_.Load(PluginPathBesideProgram())) {
        std::cerr << "bench_panel: " << library_.Error() << '\n';
        return false;
    }
    host_ = std::make_unique<PluginHost>(library_);
    if (!host_->Create()) {
        std::cerr << "bench_panel: the plugin offers no object\n";
        return false;
    }
    thread_ = std::thread([this] { Run(); });
    return true;
}

void StampedHost::Stop() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
    host_.reset();
}

// The player drives from the first update on, so every update is one the panel shows
// in full; the session behind it moves on as the simulator's would.
void StampedHost::Run() {
    host_->Startup();
    host_->RealtimeBegins();
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kUpdatesPerSecond));
    const std::size_t updatesPerScoring = static_cast<std::size_t>(kUpdatesPerSecond / kScoringPerSecond);
    const Clock::time_point start = Clock::now();
    for (std::size_t n = 0; !stop_.load() && n < capacity_; ++n) {
        std::this_thread::sleep_until(start + period * n);
        session_.Advance(1.0 / kUpdatesPerSecond);
        if (n % updatesPerScoring == 0) host_->Scoring(session_.ScoringRecord());
        HostTelemetry telemetry = session_.TelemetryRecord();
        telemetry.EngineRpm = static_cast<float>(MarkOf(n));
        telemetry.EngineMaxRpm = kMaximumRpm;
        const Clock::time_point call = Clock::now();
        callNs_[n].store(std::chrono::duration_cast<std::chrono::nanoseconds>(call.time_since_epoch()).count());
        // Counted before the call, so a mark the panel reads is never newer than the count.
        published_.store(n + 1);
        host_->Telemetry(telemetry);
    }
    host_->RealtimeEnds();
    host_->Shutdown();
}

std::optional<std::size_t> StampedHost::UpdateMarked(std::int32_t shownRpm) const {
    const std::size_t published = published_.load();
    if (published == 0 || shownRpm < kFirstMark || shownRpm >= kFirstMark + kMarks) return std::nullopt;
    const std::size_t newest = published - 1;
    const std::size_t back = (static_cast<std::size_t>(MarkOf(newest) - shownRpm) + kMarks) % kMarks;
    if (back > newest) return std::nullopt;
    return newest - back;
}

Clock::time_point StampedHost::CallOf(std::size_t n) const {
    return Clock::time_point(std::chrono::nanoseconds(callNs_[n].load()));
}

}  // namespace telvane::bench
