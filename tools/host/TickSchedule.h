// When each tick of the host's loop is due: at fixed steps from the start, so the rate
// holds however long each tick takes; but a loop that finds itself far behind (held by
// SIGSTOP, starved by a busy machine) starts its steps again from now rather than running
// every missed tick back to back, as a real simulator drops frames instead of catching up.
#pragma once

#include <chrono>

namespace telvane {

class TickSchedule {
public:
    using Clock = std::chrono::steady_clock;

    TickSchedule(Clock::time_point start, Clock::duration tick, Clock::duration mostBehind);

    // When the next tick is due, seen at `now`: one tick after the last, or `now` when
    // that is more than `mostBehind` ago (and the ticks after it then follow from now).
    Clock::time_point Next(Clock::time_point now);

private:
    Clock::time_point start_;
    Clock::duration tick_;
    Clock::duration mostBehind_;
    long long ticks_ = 0;  // since start_
};

}  // namespace telvane
