// The display-program benchmarks, each run on the records of one publisher.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "bench/core/BenchRig.h"
#include "bench/core/RelayTiming.h"

namespace telvane::bench {

// Relay at a 10 ms tick: every frame accounted for, and the latency of each shown one
// from the start of the server tick that sent it (its Lectures follows the attach test
// at once) to the end of the client's Lectures on it. Nothing when the programs could
// not be brought to relay.
//
// Both programs in this process, sharing one thread: the server's repaint and the
// client's work queue behind each other, as on a machine with one core.
std::optional<RelayAccount> MeasureLoopbackInProcess(RecordPublisher& publisher, std::size_t frames);
// The client in a process of its own (this program run with --relay-client PORT), as
// two copies run on one PC; its report of each frame shown goes through a pipe.
std::optional<RelayAccount> MeasureLoopbackAcrossProcesses(RecordPublisher& publisher, std::size_t frames);
// The client's side of the above: shows what the server on 127.0.0.1:`port` sends and
// writes "<monotonic ns> <track name>" for each frame once shown; ends when its input
// closes.
int RunRelayClient(std::uint16_t port);

struct CycleSamples {
    Samples cycle;    // Lectures: the record copy to the last control write
    Samples repaint;  // the repaint of the offscreen window that the cycle asked for
};
// Full cycles of a program without connection on the real offscreen window, each on a
// record that changes every readout.
std::optional<CycleSamples> MeasureCycle(RecordPublisher& publisher, std::size_t cycles);

// Whole ticks of a program without connection while its window is dragged a pixel per
// tick, the position's saving included.
std::optional<Samples> MeasureDrag(RecordPublisher& publisher, std::size_t ticks);

}  // namespace telvane::bench
