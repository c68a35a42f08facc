// bench_history_pages [--loads N] [--seconds S] [--tsv]: the history pages in Debian's
// chromium, driven by playwright-core (bench/web/history-pages.mjs), against a panel in
// this process that ticks every 10 ms with the dashboard on 127.0.0.1. Its session file
// is written beforehand through the panel's own session store: a session of 120 laps and
// one of two, every lap traced over 4 km.
//   - laps_page_ready: from the start of the page's navigation to the first frame after
//     the laps page of the 120 laps says it is ready, over N loads;
//   - compare_page_drawn: the same for the compare page of the two laps (its seven charts);
//   - tick_idle, tick_history: the intervals between the ends of the panel's ticks over S
//     seconds with the browser open and idle, then over S seconds while a page loads the
//     laps and compare pages, one after the other, again and again.
// With --tsv one line per figure, "name<TAB>median ms<TAB>p99 ms<TAB>max ms<TAB>samples".
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/core/BenchRig.h"
#include "bench/web/MeasuredPanel.h"
#include "screen/history/SessionFilePath.h"
#include "screen/history/SessionReader.h"
#include "screen/history/SessionStore.h"
#include "tests/history/SampleLaps.h"

namespace {

using namespace telvane;
using namespace telvane::bench;

constexpr int kLongSessionLaps = 120;
constexpr int kTracePoints = 2001;  // every 2 m over 4 km
constexpr int kCompareCharts = 7;    // six channels and the time difference

struct Sessions {
    std::int64_t longOne = 0;   // 120 laps
    std::int64_t compared = 0;  // two laps
};

// Laps as a race gives them to the store: one after the other, each written before the
// next comes, so that the store's bounded queue never gives one up.
bool AddLaps(SessionStore& store, int count, std::int64_t& stored) {
    for (int number = 1; number <= count; ++number) {
        store.AddLap(testing::SampleLap(number, 95 + 0.125 * (number % 9), true, kTracePoints));
        ++stored;
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (store.counts().lapsStored < stored) {
            if (Clock::now() > until || store.failure() != StoreFailure::None) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

std::optional<Sessions> WriteSessions(const std::filesystem::path& file) {
    std::int64_t stored = 0;
    {
        SessionStoreOptions options;
        options.path = file;
        SessionStore store(std::move(options));
        store.BeginSession(testing::SampleSession(1767250800000, "Circuit Test 4 km"));
        if (!AddLaps(store, kLongSessionLaps, stored)) return std::nullopt;
        store.BeginSession(testing::SampleSession(1767337200000, "Circuit Test 4 km B"));
        if (!AddLaps(store, 2, stored)) return std::nullopt;
    }
    SessionReader reader(file);
    const std::vector<StoredSession> sessions = reader.Sessions(0, 2);  // newest first
    if (sessions.size() != 2 || reader.Laps(sessions[1].id).size() != kLongSessionLaps) return std::nullopt;
    return Sessions{sessions[1].id, sessions[0].id};
}

// The node script's run: its output, and how many ticks had ended when each of its
// marks ("idle", "busy", "measure") arrived.
struct PageRun {
    QProcess node;
    std::string output;
    std::map<std::string, std::size_t> marks;
    bool finished = false;
};

Samples Intervals(const std::vector<Clock::time_point>& ends, std::size_t from, std::size_t to) {
    Samples intervals;
    for (std::size_t i = from + 1; i < to && i < ends.size(); ++i) intervals.push_back(ends[i] - ends[i - 1]);
    return intervals;
}

// The lines "KEY ms" of the output, as samples.
Samples Stamps(const std::string& output, const std::string& key) {
    Samples samples;
    for (std::size_t at = 0; at < output.size();) {
        const std::size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end - at);
        at = end == std::string::npos ? output.size() : end + 1;
        if (line.rfind(key + " ", 0) != 0) continue;
        samples.push_back(std::chrono::nanoseconds(static_cast<std::int64_t>(std::stod(line.substr(key.size())) * 1e6)));
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int loads = 30;
    int seconds = 10;
    bool tsv = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--loads") == 0 && i + 1 < argc) {
            loads = std::stoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::stoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--tsv") == 0) {
            tsv = true;
        } else {
            std::fprintf(stderr, "usage: bench_history_pages [--loads N] [--seconds S] [--tsv]\n");
            return 2;
        }
    }

    QTemporaryDir folder;
    const std::string name = "pages";
    const std::optional<Sessions> sessions =
        WriteSessions(SessionFilePath(folder.filePath(QString::fromStdString(name + ".ini")).toStdString()));
    if (!sessions) {
        std::fprintf(stderr, "bench_history_pages: the session file was not written\n");
        return 1;
    }
    std::vector<Clock::time_point> tickEnds;
    tickEnds.reserve(static_cast<std::size_t>(8 * seconds * 1000 / kPanelTickMs));
    MeasuredPanel panel(folder, name, [&tickEnds] { tickEnds.push_back(Clock::now()); });
    if (!panel.ok()) {
        std::fprintf(stderr, "bench_history_pages: the panel or its dashboard did not start\n");
        return 1;
    }

    PageRun run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TELVANE_NODE_MODULES", TELVANE_NODE_MODULES);
    run.node.setProcessEnvironment(environment);
    run.node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&run.node, &QProcess::readyReadStandardOutput, [&] {
        run.output += run.node.readAllStandardOutput().toStdString();
        for (const char* mark : {"idle", "busy", "measure"}) {
            if (!run.marks.contains(mark) && run.output.find(std::string(mark) + "\n") != std::string::npos) {
                run.marks[mark] = tickEnds.size();
            }
        }
    });
    QObject::connect(&run.node, &QProcess::finished, [&run] { run.finished = true; });
    run.node.start("node", {TELVANE_BENCH_WEB_DIR "/history-pages.mjs", QString::fromStdString(panel.url()),
                            QString::number(sessions->longOne), QString::number(sessions->compared),
                            QString::number(loads), QString::number(seconds)});
    RunUntil([&] { return run.finished; }, 120000 + (2 * seconds + loads) * 1000);
    if (!run.finished || run.node.exitCode() != 0 || run.marks.size() != 3) {
        std::fprintf(stderr, "bench_history_pages: the pages did not load (is %s installed? run the browser tests once)\n",
                     TELVANE_NODE_MODULES);
        return 1;
    }

    // The whole page or nothing: a table without its laps or a chart missing is quickly drawn.
    const std::string shown = "shown " + std::to_string(kLongSessionLaps) + " " + std::to_string(kCompareCharts) + "\n";
    if (run.output.find(shown) == std::string::npos) {
        std::fprintf(stderr, "bench_history_pages: the pages did not show what the file holds:\n%s", run.output.c_str());
        return 1;
    }

    const std::pair<std::string, Figures> rows[] = {
        {"laps_page_ready", Summarise(Stamps(run.output, "laps"))},
        {"compare_page_drawn", Summarise(Stamps(run.output, "compare"))},
        {"tick_idle", Summarise(Intervals(tickEnds, run.marks["idle"], run.marks["busy"]))},
        {"tick_history", Summarise(Intervals(tickEnds, run.marks["busy"], run.marks["measure"]))},
    };
    if (tsv) {
        for (const auto& [row, f] : rows) {
            std::printf("%s\t%.4f\t%.4f\t%.4f\t%zu\n", row.c_str(), f.medianMs, f.p99Ms, f.maxMs, f.count);
        }
        return 0;
    }
    std::printf("%-20s %9s %9s %9s %8s\n", "", "median ms", "p99 ms", "max ms", "samples");
    for (const auto& [row, f] : rows) {
        std::printf("%-20s %9.3f %9.3f %9.3f %8zu\n", row.c_str(), f.medianMs, f.p99Ms, f.maxMs, f.count);
    }
    std::printf("goals: laps page of %d laps ready under 300 ms, compare page of two 4 km laps drawn under 150 ms,\n"
                "tick p99 while a page loads history within 1 ms of the p99 without it\n",
                kLongSessionLaps);
    return 0;
}
