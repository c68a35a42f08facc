// Costs of the session file: one lap with its trace written on the writer thread (its
// transaction and the size cap's check), and what the strategy pays at start-up: opening
// a file of 1,000 laps read-only and asking for the last ten complete laps of the car.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "screen/history/SessionDatabase.h"
#include "screen/history/SessionReader.h"
#include "screen/history/SessionStore.h"
#include "tests/history/SampleLaps.h"

namespace telvane {
namespace {

// A lap of 5 km traced every 2 m.
constexpr int kTracePoints = 2500;

// A folder of this run's files under the system's temporary folder, gone at exit.
class BenchFolder {
public:
    BenchFolder() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / ("telvane-bench-history-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path operator/(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

const BenchFolder& Folder() {
    static const BenchFolder folder;
    return folder;
}

void BM_WriteLapWithTrace(benchmark::State& state) {
    const std::filesystem::path file = Folder() / "write.db";
    SessionDatabase database(file);
    const std::int64_t session = database.AddSession(testing::SampleSession(1));
    const LapRecord lap = testing::SampleLap(1, 90, true, kTracePoints);
    for (auto _ : state) {
        database.AddLap(session, lap);
        database.EnforceSizeCap(kDefaultSessionFileCapBytes);
    }
    state.SetLabel("goal < 5 ms per lap; " + std::to_string(kTracePoints) + "-point trace");
}
BENCHMARK(BM_WriteLapWithTrace)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenAndLastCompleteLaps(benchmark::State& state) {
    const std::filesystem::path file = Folder() / "thousand.db";
    if (!std::filesystem::exists(file)) {
        SessionDatabase database(file);
        for (int session = 0; session < 20; ++session) {
            const std::int64_t id = database.AddSession(testing::SampleSession(session, "Spa", "Élan 2.0"));
            for (int number = 1; number <= 50; ++number)
                database.AddLap(id, testing::SampleLap(number, 140 + number % 7, number % 10 != 0, kTracePoints));
        }
    }
    std::size_t found = 0;
    for (auto _ : state) {
        SessionReader reader(file);
        found = reader.LastCompleteLaps("Spa", "Élan 2.0", 10).size();
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel("goal < 50 ms; 1,000 laps with traces, " + std::to_string(found) + " laps found");
}
BENCHMARK(BM_OpenAndLastCompleteLaps)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace telvane
