// bench_web [--seconds N] [--tsv]: the dashboard in the browser at a 10 ms refresh. A
// panel in this process shows a record that changes on every tick; Debian's chromium,
// driven by playwright-core (bench/web/pages.mjs), opens the dashboard on 127.0.0.1.
//   - latency: from the start of the tick whose Lectures shows a reading to the page's
//     DOM holding it, over every reading that one page (then each of sixteen pages)
//     showed; the page notes the time in a MutationObserver on the message number;
//   - the panel's CPU: its process time (panel and server threads) in each 10 ms of wall
//     time, over windows of 500 ms, with the dashboard off, on with no page, and with 16
//     pages open: 1 ms is a tenth of one core.
// With --tsv one line per figure, "name<TAB>median ms<TAB>p99 ms<TAB>max ms<TAB>samples",
// the latency lines followed by "<TAB>sent=N<TAB>shown=N" (readings sent, and readings
// that reached a page: a page that is busy skips to the newest).
// playwright-core comes from the browser tests' folder in the build (their run-tests
// installs it there with npm ci).
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/core/BenchRig.h"
#include "bench/web/MeasuredPanel.h"

namespace {

using namespace telvane;
using namespace telvane::bench;

constexpr int kCpuWindowMs = 500;

struct Row {
    std::string name;
    std::string what;
    Figures figures;
    std::string counts;  // for --tsv
};

std::chrono::nanoseconds ProcessCpu() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto time = [](const timeval& t) { return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec); };
    return time(usage.ru_utime) + time(usage.ru_stime);
}

// The panel's CPU in each 10 ms of wall time over `seconds`, in windows of kCpuWindowMs;
// the counts say how many ticks it managed a second meanwhile.
Samples CpuPer10Ms(const MeasuredPanel& panel, int seconds, std::string& counts) {
    Samples shares;
    const std::size_t ticksBefore = panel.ticks();
    const auto start = Clock::now();
    for (int elapsed = 0; elapsed < seconds * 1000; elapsed += kCpuWindowMs) {
        const auto cpuBefore = ProcessCpu();
        const auto wallBefore = Clock::now();
        RunUntil([] { return false; }, kCpuWindowMs);
        const double tens = std::chrono::duration<double, std::milli>(Clock::now() - wallBefore).count() / kPanelTickMs;
        shares.push_back(std::chrono::nanoseconds(static_cast<std::int64_t>((ProcessCpu() - cpuBefore).count() / tens)));
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    counts = "\tticks_per_s=" + std::to_string(static_cast<int>((panel.ticks() - ticksBefore) / elapsed));
    return shares;
}

struct PageRun {
    QProcess node;
    std::string output;
    bool finished = false;
};

// Starts pages.mjs: `pages` pages on `url` for `seconds`, then each stamp on a line,
// "seq ms"; "open" once every page shows the panel.
void StartPages(PageRun& run, const std::string& url, int pages, int seconds) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TELVANE_NODE_MODULES", TELVANE_NODE_MODULES);
    run.node.setProcessEnvironment(environment);
    run.node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&run.node, &QProcess::readyReadStandardOutput,
                     [&run] { run.output += run.node.readAllStandardOutput().toStdString(); });
    QObject::connect(&run.node, &QProcess::finished, [&run] { run.finished = true; });
    run.node.start("node", {TELVANE_BENCH_WEB_DIR "/pages.mjs", QString::fromStdString(url), QString::number(pages),
                            QString::number(seconds)});
}

// Latency of every stamp whose message this panel noted; counts what was sent and shown.
Row Latency(const std::string& name, const std::string& what, const std::string& output,
            const std::map<std::uint64_t, double>& starts) {
    Samples samples;
    std::map<std::uint64_t, bool> reached;
    std::size_t at = output.find("stamps\n");
    for (at = at == std::string::npos ? output.size() : at + 7; at < output.size();) {
        const std::size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end - at);
        at = end == std::string::npos ? output.size() : end + 1;
        std::uint64_t seq = 0;
        double ms = 0;
        if (std::sscanf(line.c_str(), "%lu %lf", &seq, &ms) != 2) continue;
        const auto start = starts.find(seq);
        if (start == starts.end()) continue;
        samples.push_back(std::chrono::nanoseconds(static_cast<std::int64_t>((ms - start->second) * 1e6)));
        reached[seq] = true;
    }
    return {name, what, Summarise(std::move(samples)),
            "\tsent=" + std::to_string(starts.size()) + "\tshown=" + std::to_string(reached.size())};
}

// Runs pages.mjs and returns its output; the panel ticks meanwhile, its CPU measured
// into `cpu` when given.
std::string RunPages(MeasuredPanel& panel, int pages, int seconds, Samples* cpu, std::string& counts) {
    PageRun run;
    StartPages(run, panel.url(), pages, seconds);
    if (!RunUntil([&] { return run.finished || run.output.find("open\n") != std::string::npos; }, 60000)) return {};
    panel.ForgetStarts();
    if (cpu) *cpu = CpuPer10Ms(panel, seconds, counts);
    RunUntil([&] { return run.finished; }, 60000 + seconds * 1000);
    return run.output;
}

void PrintTable(const std::vector<Row>& rows) {
    std::printf("%-58s %9s %9s %9s %8s\n", "", "median ms", "p99 ms", "max ms", "samples");
    for (const Row& r : rows) {
        std::printf("%-58s %9.3f %9.3f %9.3f %8zu %s\n", r.what.c_str(), r.figures.medianMs, r.figures.p99Ms,
                    r.figures.maxMs, r.figures.count, r.counts.c_str() + (r.counts.empty() ? 0 : 1));
    }
    std::printf("latency: from the start of the panel's tick (Lectures) to the page's DOM holding the reading,\n"
                "in chromium on 127.0.0.1, at a 10 ms refresh; CPU: the panel's process time in each 10 ms\n"
                "(1 ms is 10 %% of one core), with the ticks the panel managed in the meantime\n"
                "goals: latency median under 5 ms, p99 under 20 ms\n");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int seconds = 10;
    bool tsv = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::stoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--tsv") == 0) {
            tsv = true;
        } else {
            std::fprintf(stderr, "usage: bench_web [--seconds N] [--tsv]\n");
            return 2;
        }
    }

    QTemporaryDir folder;
    MeasuredPanel panel(folder, "web");
    if (!panel.ok()) {
        std::fprintf(stderr, "bench_web: the panel or its dashboard did not start\n");
        return 1;
    }

    std::vector<Row> rows;
    std::string counts;
    panel.SetDashboard(false);
    Samples cpu = CpuPer10Ms(panel, seconds, counts);
    rows.push_back({"dashboard_cpu_off", "panel CPU per 10 ms, dashboard off", Summarise(std::move(cpu)), counts});
    panel.SetDashboard(true);
    cpu = CpuPer10Ms(panel, seconds, counts);
    rows.push_back({"dashboard_cpu_0_pages", "panel CPU per 10 ms, dashboard on, no page", Summarise(std::move(cpu)),
                    counts});

    const std::string one = RunPages(panel, 1, seconds, nullptr, counts);
    if (one.empty()) {
        std::fprintf(stderr, "bench_web: the page did not open (is %s installed? run the browser tests once)\n",
                     TELVANE_NODE_MODULES);
        return 1;
    }
    rows.push_back(Latency("dashboard_latency_1_page", "Lectures to DOM, one page", one, panel.starts()));

    const std::string sixteen = RunPages(panel, 16, seconds, &cpu, counts);
    rows.push_back(Latency("dashboard_latency_16_pages", "Lectures to DOM, each of 16 pages", sixteen, panel.starts()));
    rows.push_back({"dashboard_cpu_16_pages", "panel CPU per 10 ms, 16 pages open", Summarise(std::move(cpu)), counts});

    if (tsv) {
        for (const Row& r : rows) {
            std::printf("%s\t%.4f\t%.4f\t%.4f\t%zu%s\n", r.name.c_str(), r.figures.medianMs, r.figures.p99Ms,
                        r.figures.maxMs, r.figures.count, r.counts.c_str());
        }
    } else {
        PrintTable(rows);
    }
    return 0;
}
