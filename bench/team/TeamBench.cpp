// bench_team [--seconds N] [--hz H] [--tsv]: forty cars publishing at H Hz (default 10),
// each with a lap every ten readings, through one Mosquitto started here on 127.0.0.1 at a free port (TLS, users and
// an ACL, as tests/team's broker) to one watcher in this process.
//   - the cars are the panel's own publishers (TeamPublisher: the message writer and
//     MqttLink, one link and thread a car), their readings spread evenly over each 100 ms;
//   - the readings change as a car's at racing speed do (RacingLive), since a live message
//     carries only what changed between whole ones: speed, rpm and brake temperatures every
//     reading, tyre temperatures a degree every few, fuel by 0.035 l a second;
//   - delay: from the moment a car is handed its reading to the watcher's model holding it
//     (TeamWatch::Poll, called every millisecond), over every reading the model showed; a
//     reading carries its number in its rpm;
//   - laps: all sent at QoS 1, counted in the watcher's model once the cars are done;
//   - bytes: what the broker counts it received ($SYS/broker/bytes/received, MQTT's bytes
//     inside TLS) over the run, per car and second, the watcher's acknowledgements included;
//   - a change of vehicle, once the cars are done: from a car handed the new state to the
//     watcher's model holding it, which goes through the car's connecting again to leave
//     a will naming it (MqttLink.h), twenty times.
// With --tsv one line per figure, "name<TAB>median ms<TAB>p99 ms<TAB>max ms<TAB>samples",
// then "<TAB>key=value" counts, as the other benchmarks print them for scripts/bench.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/core/BenchRig.h"
#include "screen/team/ClientId.h"
#include "screen/team/TeamPublisher.h"
#include "screen/team/TeamWatch.h"
#include "tests/team/MosquittoBroker.h"
#include "tests/team/TeamSamples.h"

namespace {

using namespace telvane;
using namespace telvane::bench;
using namespace std::chrono_literals;

constexpr int kCars = 40;
constexpr int kReadingsPerLap = 10;

constexpr int kRpmBase = 9000;  // a reading's rpm is this plus its number
constexpr int kVehicleChanges = 20;

// Reading `n` (from 1) of a car on track, `seconds` into the run.
TeamLive RacingLive(int n, double seconds) {
    TeamLive live = testing::SampleLive(n / kReadingsPerLap);
    live.SpeedKmh = static_cast<float>(205 + 80 * std::sin(seconds * 0.7));
    live.EngineRpm = static_cast<float>(kRpmBase + n);
    live.Gear = 3 + static_cast<int>(live.SpeedKmh / 60);
    live.Fuel = static_cast<float>(100 - 0.035 * seconds);
    live.LastLapTime = live.BestLapTime = 92 + static_cast<float>(n / kReadingsPerLap % 7) * 0.137f;
    for (std::size_t i = 0; i < live.TyreTemp.size(); ++i) {
        live.TyreTemp[i] = static_cast<float>(92 + 6 * std::sin(seconds * 0.9 + static_cast<double>(i)));
    }
    for (std::size_t w = 0; w < kTeamWheels; ++w) {
        live.BrakeTemp[w] = static_cast<float>(520 + 300 * std::sin(seconds * 1.3 + static_cast<double>(w)));
        live.TyrePressure[w] = static_cast<float>(180 + 2 * std::sin(seconds * 0.05 + static_cast<double>(w)));
    }
    return live;
}

std::string CarName(int car) {
    char name[8];
    std::snprintf(name, sizeof name, "car%02d", car + 1);
    return name;
}

std::int64_t UnixMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

template <class Condition>
bool Within(std::chrono::seconds bound, Condition&& condition) {
    const auto until = Clock::now() + bound;
    while (!condition()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// The broker's count of bytes received, as its $SYS topic says it every second.
class ByteCount {
public:
    explicit ByteCount(MqttOptions options) : link_(Subscribed(std::move(options))) { link_.Start(); }
    // The newest count and when it came.
    bool Take() {
        for (const ReceivedMessage& m : link_.TakeReceived()) {
            bytes_ = std::stoll(m.payload);
            at_ = Clock::now();
            ++counts_;
        }
        return counts_ > 0;
    }
    std::int64_t bytes() const { return bytes_; }
    Clock::time_point at() const { return at_; }
    std::size_t counts() const { return counts_; }

private:
    static MqttOptions Subscribed(MqttOptions o) {
        o.subscription = "$SYS/broker/bytes/received";
        o.clientId = TeamClientId("bench-bytes");
        return o;
    }
    MqttLink link_;
    std::int64_t bytes_ = 0;
    Clock::time_point at_;
    std::size_t counts_ = 0;
};

int Run(int seconds, int hz, bool tsv) {
    const auto period = std::chrono::duration_cast<Clock::duration>(1s) / hz;  // one reading a car
    testing::MosquittoBroker broker;
    if (!broker.Start()) {
        std::fprintf(stderr, "bench_team: no broker: %s\n", broker.errorOutput().c_str());
        return 1;
    }
    const int readings = seconds * hz;
    TeamWatch watch("Blue", broker.OptionsFor("watcher"),
                    WatcherLimits{60000, 64, static_cast<std::size_t>(readings / kReadingsPerLap + 10)});
    std::vector<std::unique_ptr<TeamPublisher>> cars;
    for (int c = 0; c < kCars; ++c) {
        cars.push_back(std::make_unique<TeamPublisher>(TeamIdentity{"Blue", CarName(c)}, broker.OptionsFor("fleet"), hz));
        TeamState state = testing::SampleState();
        state.Driver = "Driver " + CarName(c);
        cars.back()->State(state, UnixMs());
    }
    ByteCount bytes(broker.OptionsFor("fleet"));
    const bool up = Within(30s, [&] {
        watch.Poll(0);
        for (const auto& car : cars) {
            if (car->report().status != LinkStatus::Connected) return false;
        }
        return watch.report().status == LinkStatus::Connected && watch.watcher().cars().size() == kCars && bytes.Take();
    });
    if (!up) {
        std::fprintf(stderr, "bench_team: the cars and the watcher did not all connect: %s\n", broker.errorOutput().c_str());
        return 1;
    }

    // When each reading was handed to its car, by car and reading number.
    std::vector<std::atomic<std::int64_t>> handed(static_cast<std::size_t>(kCars) * (readings + 1));
    const auto start = Clock::now();
    const auto sinceStart = [start] { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count(); };
    std::thread driver([&] {
        for (int n = 1; n <= readings; ++n) {
            const TeamLive live = RacingLive(n, static_cast<double>(n) / hz);
            for (int c = 0; c < kCars; ++c) {
                std::this_thread::sleep_until(start + period * (n - 1) + period * c / kCars);
                handed[static_cast<std::size_t>(c) * (readings + 1) + n].store(sinceStart());
                // The tick clock of a panel that ticks with every reading: each one is admitted.
                cars[c]->Live(live, static_cast<std::uint32_t>(n * 1000 / hz));
                if (n % kReadingsPerLap == 0) cars[c]->Lap(testing::SampleLap(n / kReadingsPerLap), UnixMs());
            }
        }
    });

    bytes.Take();
    const std::int64_t bytesBefore = bytes.bytes();
    const Clock::time_point bytesBeforeAt = bytes.at();
    Samples delays;
    std::vector<int> seen(kCars, 0);
    const auto end = start + period * readings + 1s;
    while (Clock::now() < end) {
        watch.Poll(0);
        const std::int64_t now = sinceStart();
        for (int c = 0; c < kCars; ++c) {
            const TeamCar& car = watch.watcher().cars().at(CarName(c));
            const int n = car.live ? static_cast<int>(car.live->EngineRpm) - kRpmBase : 0;
            if (n <= seen[c] || n > readings) continue;
            seen[c] = n;
            delays.push_back(std::chrono::nanoseconds(now - handed[static_cast<std::size_t>(c) * (readings + 1) + n].load()));
        }
        std::this_thread::sleep_for(1ms);
    }
    driver.join();
    bytes.Take();
    const double byteSeconds = std::chrono::duration<double>(bytes.at() - bytesBeforeAt).count();
    const double bytesPerCarSecond = byteSeconds > 0 ? static_cast<double>(bytes.bytes() - bytesBefore) / kCars / byteSeconds : 0;

    const std::size_t lapsSent = static_cast<std::size_t>(kCars) * (readings / kReadingsPerLap);
    const auto lapsSeen = [&] {
        watch.Poll(0);
        std::size_t laps = 0;
        for (const auto& [name, car] : watch.watcher().cars()) laps += car.laps.size();
        return laps;
    };
    Within(30s, [&] { return lapsSeen() >= lapsSent; });
    const std::size_t lapsReceived = lapsSeen();

    Samples changes;
    const std::size_t connectionsBefore = cars[0]->connections();
    TeamState state = testing::SampleState();
    state.Driver = "Driver " + CarName(0);
    for (int i = 0; i < kVehicleChanges; ++i) {
        state.Vehicle = "Vehicle " + std::to_string(i);
        state.SessionStartMs += 1;
        const auto handedAt = Clock::now();
        cars[0]->State(state, UnixMs());
        for (const auto until = handedAt + 10s; Clock::now() < until; std::this_thread::sleep_for(1ms)) {
            watch.Poll(0);
            const std::optional<TeamState>& seenState = watch.watcher().cars().at(CarName(0)).state;
            if (seenState && seenState->Online && seenState->Vehicle == state.Vehicle) {
                changes.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - handedAt));
                break;
            }
        }
    }
    const std::size_t reconnections = cars[0]->connections() - connectionsBefore;
    const Figures change = Summarise(changes);

    const Figures f = Summarise(delays);
    const std::size_t sent = static_cast<std::size_t>(kCars) * readings;
    if (tsv) {
        std::printf("team_delay_%d_hz\t%.3f\t%.3f\t%.3f\t%zu\tsent=%zu\tlaps_sent=%zu\tlaps_received=%zu\tdropped=%zu\n", hz, f.medianMs,
                    f.p99Ms, f.maxMs, f.count, sent, lapsSent, lapsReceived, watch.watcher().dropped());
        std::printf("team_bytes_%d_hz\t%.1f\t0\t0\t%d\tbytes_per_car_s=%lld\tseconds=%lld\n", hz, bytesPerCarSecond, kCars,
                    static_cast<long long>(bytesPerCarSecond + 0.5), static_cast<long long>(byteSeconds + 0.5));
        std::printf("team_vehicle_change_%d_hz\t%.3f\t%.3f\t%.3f\t%zu\tchanges=%d\treconnections=%zu\n", hz, change.medianMs,
                    change.p99Ms, change.maxMs, change.count, kVehicleChanges, reconnections);
    } else {
        std::printf("%d cars at %d Hz for %d s through Mosquitto (TLS) to one watcher\n", kCars, hz, seconds);
        std::printf("delay, reading handed to its car -> watcher's model: median %.2f ms, p99 %.2f ms, max %.2f ms"
                    " over %zu of %zu readings\n", f.medianMs, f.p99Ms, f.maxMs, f.count, sent);
        std::printf("laps at QoS 1: %zu sent, %zu in the watcher's model; %zu messages dropped\n", lapsSent, lapsReceived,
                    watch.watcher().dropped());
        std::printf("bytes the broker received: %.0f a car a second over %.0f s\n", bytesPerCarSecond, byteSeconds);
        std::printf("a change of vehicle, state handed to the car -> watcher's model, through a new connection: median"
                    " %.2f ms, p99 %.2f ms, max %.2f ms; %zu of %d seen, %zu connections made\n", change.medianMs, change.p99Ms,
                    change.maxMs, change.count, kVehicleChanges, reconnections);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 30;
    int hz = 10;
    bool tsv = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tsv") == 0) {
            tsv = true;
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--hz") == 0 && i + 1 < argc) {
            hz = std::clamp(std::atoi(argv[++i]), kMinLiveHz, kMaxLiveHz);
        } else {
            std::fprintf(stderr, "usage: bench_team [--seconds N] [--hz H] [--tsv]\n");
            return 2;
        }
    }
    return Run(seconds, hz, tsv);
}
