// What the plugin costs the simulator per update: TelemetryUpdate and ScoringUpdate
// (20 and 100 cars), called through the loaded library, each against a bare copy of
// the 388-byte record into a shared mapping measured in the same run. Goal: a
// telemetry update within 2x of the bare copy.
#include "shared/NamedMapping.h"
#include "tools/host/PluginHost.h"
#include "tools/host/PluginLibrary.h"
#include "tools/host/SessionModel.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace telvane {
namespace {

// The plugin as the simulator runs it: loaded, started, in real time, mapping attached.
struct LoadedPlugin {
    LoadedPlugin() {
        setenv(kMappingNameVariable, ("TelvaneBench-" + std::to_string(getpid())).c_str(), 1);
        if (!library.Load(std::string(TELVANE_BIN_DIR) + "/" + kPluginFileName) || !host.Create()) {
            std::fprintf(stderr, "cannot load the plugin: %s\n", library.Error().c_str());
            std::exit(1);
        }
        host.Startup();
        host.RealtimeBegins();
        session.Advance(60.0);
    }
    ~LoadedPlugin() { host.Shutdown(); }

    PluginLibrary library;
    PluginHost host{library};
    SessionModel session{1};
};

LoadedPlugin& Plugin() {
    static LoadedPlugin plugin;
    return plugin;
}

void BareCopy(benchmark::State& state) {
    MappingWriter target;
    if (!target.Create("TelvaneBenchCopy-" + std::to_string(getpid())) || !target.Map()) {
        state.SkipWithError("no mapping");
        return;
    }
    SharedTelemetryRecord source{};
    source.PluginAlive = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&source);
        std::memcpy(target.View(), &source, sizeof source);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BareCopy);

void TelemetryUpdate(benchmark::State& state) {
    InternalsPluginV3& object = *Plugin().host.Object();
    const HostTelemetry& telemetry = Plugin().session.TelemetryRecord();
    for (auto _ : state) {
        object.TelemetryUpdate(telemetry);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TelemetryUpdate);

void ScoringUpdate(benchmark::State& state) {
    InternalsPluginV3& object = *Plugin().host.Object();
    // The session's twenty cars, repeated to the field size; one of them is the player.
    const HostScoring& session = Plugin().session.ScoringRecord();
    std::vector<HostVehicle> field(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < field.size(); ++i) {
        field[i] = session.Vehicles[i % session.VehicleCount];
        field[i].IsPlayer = field[i].IsPlayer != 0 && i < static_cast<std::size_t>(session.VehicleCount);
    }
    HostScoring scoring = session;
    scoring.VehicleCount = static_cast<std::int32_t>(field.size());
    scoring.Vehicles = field.data();
    for (auto _ : state) {
        object.ScoringUpdate(scoring);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ScoringUpdate)->Arg(20)->Arg(100);

// Keeps the best CPU time per iteration of every benchmark (steadier than wall time on
// a busy machine; the calls never wait) while the console shows everything.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            const double nanoseconds =
                run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto [entry, added] = best_.try_emplace(run.benchmark_name(), nanoseconds);
            if (added) {
                order_.push_back(run.benchmark_name());
            }
            entry->second = std::min(entry->second, nanoseconds);
        }
    }

    void PrintRatios() const {
        const double copy = Best("BareCopy");
        if (copy <= 0.0) {
            return;
        }
        std::printf("\n%-22s %16s %14s\n", "call", "CPU ns per call", "x bare copy");
        for (const std::string& name : order_) {
            std::printf("%-22s %16.2f %14.2f\n", name.c_str(), Best(name), Best(name) / copy);
        }
        if (const double telemetry = Best("TelemetryUpdate"); telemetry > 0.0) {
            const double ratio = telemetry / copy;
            std::printf("\nTelemetryUpdate is %.2fx the bare copy (goal: within 2x): %s\n", ratio,
                        ratio <= 2.0 ? "met" : "NOT met");
        }
    }

private:
    double Best(const std::string& name) const {
        const auto found = best_.find(name);
        return found == best_.end() ? 0.0 : found->second;
    }

    std::map<std::string, double> best_;
    std::vector<std::string> order_;  // as they ran
};

}  // namespace
}  // namespace telvane

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    telvane::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
