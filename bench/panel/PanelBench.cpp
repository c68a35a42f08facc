// bench_panel [--seconds N] [--tsv]: how old the numbers on the panel are and how
// steadily it ticks. The real plugin, driven at 90 updates a second by a host thread of
// this process, publishes each update; a panel without connection on the offscreen
// window ticks on its own timer at 10 ms and then at 500 ms. For every update the panel
// showed: from the start of its update call to the end of the tick whose Lectures showed
// it. At 10 ms also the intervals between the ends of consecutive ticks. With --tsv one
// line per figure, "name<TAB>median ms<TAB>p99 ms<TAB>max ms<TAB>samples<TAB>extra".
#include <QApplication>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/core/BenchRig.h"
#include "bench/panel/StampedHost.h"

namespace telvane::bench {
namespace {

constexpr int kWarmUpMs = 2000;

struct PanelRun {
    Samples delays;      // of every update shown
    Samples intervals;   // between the ends of consecutive ticks
    std::size_t published = 0;
    std::size_t shown = 0;
};

std::optional<PanelRun> MeasurePanel(int intervalMs, double seconds) {
    StampedHost host(static_cast<std::size_t>((seconds + 10) * 100));
    if (!host.Start()) return std::nullopt;
    QTemporaryDir folder;
    auto panel = StartProgram(folder, "panel-" + std::to_string(intervalMs), {.Mode = 0, .ScanTime = intervalMs});
    if (!panel) return std::nullopt;
    RunUntil([] { return false; }, kWarmUpMs);

    PanelRun run;
    std::size_t firstUpdate = host.Published();
    std::optional<std::size_t> lastShown;
    std::optional<Clock::time_point> lastTickEnd;
    QObject context;
    // Connected after the program's own tick: runs once its Lectures is done.
    QObject::connect(&panel->timer1(), &QTimer::timeout, &context, [&] {
        const Clock::time_point end = Clock::now();
        if (lastTickEnd) run.intervals.push_back(end - *lastTickEnd);
        lastTickEnd = end;
        const auto update = host.UpdateMarked(std::atoi(panel->surface().text(Ctl::ProgressBar3).c_str()));
        if (!update || *update < firstUpdate || update == lastShown) return;
        run.delays.push_back(end - host.CallOf(*update));
        lastShown = update;
    });
    RunUntil([] { return false; }, static_cast<int>(seconds * 1000));
    QObject::disconnect(&panel->timer1(), nullptr, &context, nullptr);
    run.published = host.Published() - firstUpdate;
    run.shown = run.delays.size();
    host.Stop();
    return run;
}

struct Row {
    std::string name;
    Figures figures;
    std::string extra;
};

}  // namespace
}  // namespace telvane::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    double seconds = 30;
    bool tsv = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::stod(argv[++i]);
        } else if (std::strcmp(argv[i], "--tsv") == 0) {
            tsv = true;
        } else {
            std::fprintf(stderr, "usage: bench_panel [--seconds N] [--tsv]\n");
            return 2;
        }
    }
    using namespace telvane::bench;
    qputenv(telvane::kMappingNameVariable,
            QByteArray::fromStdString("TelvanePanelBench-" + std::to_string(QCoreApplication::applicationPid())));

    std::vector<Row> rows;
    for (const int interval : {10, 500}) {
        const auto run = MeasurePanel(interval, seconds);
        if (!run) {
            std::fprintf(stderr, "bench_panel: the plugin or the panel did not come up\n");
            return 1;
        }
        rows.push_back({"end_to_end_" + std::to_string(interval), Summarise(run->delays),
                        "published=" + std::to_string(run->published)});
        if (interval == 10) {
            const auto late = std::count_if(run->intervals.begin(), run->intervals.end(),
                                            [](auto d) { return d > std::chrono::milliseconds(20); });
            rows.push_back({"tick_10", Summarise(run->intervals), "late=" + std::to_string(late)});
        }
    }
    for (const Row& r : rows) {
        if (tsv) {
            std::printf("%s\t%.4f\t%.4f\t%.4f\t%zu\t%s\n", r.name.c_str(), r.figures.medianMs, r.figures.p99Ms,
                        r.figures.maxMs, r.figures.count, r.extra.c_str());
        } else {
            std::printf("%-16s median %8.3f ms  p99 %8.3f ms  max %8.3f ms  samples %6zu  %s\n", r.name.c_str(),
                        r.figures.medianMs, r.figures.p99Ms, r.figures.maxMs, r.figures.count, r.extra.c_str());
        }
    }
    if (!tsv) {
        std::printf("end to end: from the host's update call to the end of the panel's tick that showed it; the\n"
                    "refresh sets a floor of half an interval on average. tick: between the ends of ticks at\n"
                    "10 ms; late: longer than twice the interval.\n");
    }
    return 0;
}
