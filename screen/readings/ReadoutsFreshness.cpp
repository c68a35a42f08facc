#include "screen/readings/ReadoutsFreshness.h"

namespace telvane {

// A client reads nothing of its own: its readouts are as current as its server's.
bool ReadoutsStale(const ReadingSource& source) {
    if (source.mode == ConnectionMode::Client) {
        return source.feedLoss != FeedLoss::None || !source.serverHostRunning;
    }
    return !source.hostRunning;
}

}  // namespace telvane
