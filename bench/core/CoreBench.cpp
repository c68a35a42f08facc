// bench_core [--frames N] [--tsv]: the relay's loopback latency between two copies of
// the program, and the cost of one full readings cycle on the offscreen window, as a
// table; with --tsv one line per figure, "name<TAB>median ms<TAB>p99 ms<TAB>samples", for
// scripts. (--relay-client PORT runs the client copy of the two-process measurement.)
#include <QApplication>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/core/CoreBenches.h"

namespace {

struct Row {
    const char* name;  // for --tsv
    const char* what;
    telvane::bench::Figures figures;
};

void PrintTable(const std::vector<Row>& rows) {
    std::printf("%-52s %9s %9s %8s\n", "", "median ms", "p99 ms", "samples");
    for (const Row& r : rows) {
        std::printf("%-52s %9.3f %9.3f %8zu\n", r.what, r.figures.medianMs, r.figures.p99Ms, r.figures.count);
    }
    std::printf("relay: from the server's tick (its Lectures) to the end of the client's Lectures\n"
                "goals: relay median under 1 ms, p99 under 5 ms; a full cycle under 0.3 ms\n");
}

void PrintTsv(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        std::printf("%s\t%.4f\t%.4f\t%zu\n", r.name, r.figures.medianMs, r.figures.p99Ms, r.figures.count);
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::size_t frames = 3000;
    bool tsv = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::stoul(argv[++i]);
        } else if (std::strcmp(argv[i], "--tsv") == 0) {
            tsv = true;
        } else if (std::strcmp(argv[i], "--relay-client") == 0 && i + 1 < argc) {
            return telvane::bench::RunRelayClient(static_cast<std::uint16_t>(std::stoul(argv[++i])));
        } else {
            std::fprintf(stderr, "usage: bench_core [--frames N] [--tsv]\n");
            return 2;
        }
    }

    using namespace telvane::bench;
    RecordPublisher publisher;
    if (!publisher.ok()) {
        std::fprintf(stderr, "bench_core: cannot publish a record\n");
        return 1;
    }
    const auto acrossProcesses = MeasureLoopbackAcrossProcesses(publisher, frames);
    const auto inProcess = MeasureLoopbackInProcess(publisher, frames);
    const auto cycle = MeasureCycle(publisher, frames);
    if (!acrossProcesses || !inProcess || !cycle) {
        std::fprintf(stderr, "bench_core: the programs did not come up\n");
        return 1;
    }

    const std::vector<Row> rows{
        {"relay_process", "relay at 10 ms, client in its own process", Summarise(*acrossProcesses)},
        {"relay_thread", "relay at 10 ms, both copies on one thread", Summarise(*inProcess)},
        {"cycle", "Lectures on the offscreen window (copy to last write)", Summarise(cycle->cycle)},
        {"repaint", "repaint of the offscreen window after it", Summarise(cycle->repaint)},
    };
    tsv ? PrintTsv(rows) : PrintTable(rows);
    return 0;
}
