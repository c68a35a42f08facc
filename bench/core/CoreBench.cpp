// bench_core [--frames N]: the relay's loopback latency between two copies of the
// program, and the cost of one full readings cycle on the offscreen window, as a table.
// (--relay-client PORT runs the client copy of the two-process measurement.)
#include <QApplication>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/core/CoreBenches.h"

namespace {

void PrintRow(const char* what, const telvane::bench::Figures& f) {
    std::printf("%-52s %9.3f %9.3f %8zu\n", what, f.medianMs, f.p99Ms, f.count);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::size_t frames = 3000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::stoul(argv[++i]);
        } else if (std::strcmp(argv[i], "--relay-client") == 0 && i + 1 < argc) {
            return telvane::bench::RunRelayClient(static_cast<std::uint16_t>(std::stoul(argv[++i])));
        } else {
            std::fprintf(stderr, "usage: bench_core [--frames N]\n");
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

    std::printf("%-52s %9s %9s %8s\n", "", "median ms", "p99 ms", "samples");
    PrintRow("relay at 10 ms, client in its own process", Summarise(*acrossProcesses));
    PrintRow("relay at 10 ms, both copies on one thread", Summarise(*inProcess));
    PrintRow("Lectures on the offscreen window (copy to last write)", Summarise(cycle->cycle));
    PrintRow("repaint of the offscreen window after it", Summarise(cycle->repaint));
    std::printf("relay: from the server's tick (its Lectures) to the end of the client's Lectures\n"
                "goals: relay median under 2 ms; a full cycle well under 1 ms\n");
    return 0;
}
