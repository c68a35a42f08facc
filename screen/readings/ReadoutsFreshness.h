// Whether the readouts still show the car as it is: the one rule by which both the
// window and the dashboard in the browser grey out what is no longer current, from the
// tick its source is known to be dead until the next live reading.
#pragma once

#include "screen/core/ConnectionMode.h"
#include "screen/core/FeedLoss.h"

namespace telvane {

// Where the readouts come from, as the panel knows it after a tick or a frame.
struct ReadingSource {
    ConnectionMode mode = ConnectionMode::None;
    // No connection and server: rFactor_Actiu's last answer (HostRunning).
    bool hostRunning = false;
    // Client: whether its server's frames still come ...
    FeedLoss feedLoss = FeedLoss::None;
    // ... and whether the last one said that the server's simulator runs.
    bool serverHostRunning = false;
};

// True when the readouts are left over from a reading that is no longer current.
bool ReadoutsStale(const ReadingSource& source);

}  // namespace telvane
