// bench_core [--frames N] [--tsv]: the relay's loopback latency between two copies of
// the program over every frame, the cost of one full readings cycle on the offscreen
// window, and a tick while the window is dragged, as a table; with --tsv one line per
// figure, "name<TAB>median ms<TAB>p99 ms<TAB>max ms<TAB>samples" and, for the relay,
// "<TAB>key=count" for each count of its frames, for scripts. (--relay-client PORT runs
// the client copy of the two-process measurement.)
#include <QApplication>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/core/CoreBenches.h"

namespace {

using telvane::bench::Figures;
using telvane::bench::RelayAccount;

// One line of output. The relay pointer is borrowed from a measurement's result, so that result
// has to outlive the row; it stays null for figures that come without frame counts.
struct Row {
    const char* name;  // for --tsv
    const char* what;
    Figures figures;
    const RelayAccount* relay = nullptr;
};

// Both printers take their keys and order from here, so a name changed or moved alters what
// scripts read after --tsv. Held-back and sent ticks add up to the ticks.
std::vector<std::pair<const char*, std::size_t>> Counts(const RelayAccount& a) {
    return {{"ticks", a.ticks}, {"held_back", a.heldBack}, {"sent", a.sent},
            {"shown", a.shown}, {"skipped", a.skipped},    {"lost", a.lost}};
}

void PrintTable(const std::vector<Row>& rows) {
    std::printf("%-52s %9s %9s %9s %8s\n", "", "median ms", "p99 ms", "max ms", "samples");
    for (const Row& r : rows) {
        std::printf("%-52s %9.3f %9.3f %9.3f %8zu\n", r.what, r.figures.medianMs, r.figures.p99Ms, r.figures.maxMs,
                    r.figures.count);
        if (!r.relay) continue;
        std::printf("%-52s", "  frames:");
        for (const auto& [key, count] : Counts(*r.relay)) std::printf(" %s %zu", key, count);
        std::printf("\n");
    }
    std::printf("relay: from the server's tick (its Lectures) to the end of the client's Lectures, over every\n"
                "frame shown; a frame sent is shown, skipped (a newer one came with it) or lost\n"
                "goals: relay median under 1 ms, p99 under 5 ms, none lost; a full cycle under 0.3 ms\n");
}

void PrintTsv(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        std::printf("%s\t%.4f\t%.4f\t%.4f\t%zu", r.name, r.figures.medianMs, r.figures.p99Ms, r.figures.maxMs,
                    r.figures.count);
        // The counts extend the same line, so the line break has to wait until after them; the
        // first five fields keep their places in every row.
        if (r.relay) {
            for (const auto& [key, count] : Counts(*r.relay)) std::printf("\t%s=%zu", key, count);
        }
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::size_t frames = 3000;
    bool tsv = false;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value matches only when one follows, so a trailing --frames falls
        // through to the usage text and exit code 2.
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::stoul(argv[++i]);
        } else if (std::strcmp(argv[i], "--tsv") == 0) {
            tsv = true;
        } else if (std::strcmp(argv[i], "--relay-client") == 0 && i + 1 < argc) {
            // The client copy leaves here, before a publisher is made: it shows what comes over
            // the socket and publishes nothing itself.
            return telvane::bench::RunRelayClient(static_cast<std::uint16_t>(std::stoul(argv[++i])));
        } else {
            std::fprintf(stderr, "usage: bench_core [--frames N] [--tsv]\n");
            return 2;
        }
    }

    using namespace telvane::bench;
    // One publisher serves all four measurements and has to exist before any program starts, as it
    // sets up the mapping that they read.
    RecordPublisher publisher;
    if (!publisher.ok()) {
        std::fprintf(stderr, "bench_core: cannot publish a record\n");
        return 1;
    }
    const auto acrossProcesses = MeasureLoopbackAcrossProcesses(publisher, frames);
    const auto inProcess = MeasureLoopbackInProcess(publisher, frames);
    const auto cycle = MeasureCycle(publisher, frames);
    // A third as many ticks: the default 3000 frames give 1000, in which the window swings a
    // hundred pixels out and back five times.
    const auto drag = MeasureDrag(publisher, frames / 3);
    if (!acrossProcesses || !inProcess || !cycle || !drag) {
        std::fprintf(stderr, "bench_core: the programs did not come up\n");
        return 1;
    }

    // Cycle and repaint come from the same run: each cycle yields one sample for both.
    const std::vector<Row> rows{
        {"relay_process", "relay at 10 ms, client in its own process", Summarise(acrossProcesses->latencies),
         &*acrossProcesses},
        {"relay_thread", "relay at 10 ms, both copies on one thread", Summarise(inProcess->latencies), &*inProcess},
        {"cycle", "Lectures on the offscreen window (copy to last write)", Summarise(cycle->cycle)},
        {"repaint", "repaint of the offscreen window after it", Summarise(cycle->repaint)},
        {"drag_tick", "whole tick while the window is dragged", Summarise(*drag)},
    };
    tsv ? PrintTsv(rows) : PrintTable(rows);
    return 0;
}
