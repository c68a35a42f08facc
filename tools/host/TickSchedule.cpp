#include "tools/host/TickSchedule.h"

namespace telvane {

TickSchedule::TickSchedule(Clock::time_point start, Clock::duration tick, Clock::duration mostBehind)
    : start_(start), tick_(tick), mostBehind_(mostBehind) {}

TickSchedule::Clock::time_point TickSchedule::Next(Clock::time_point now) {
    // Counted from the start rather than added up, so no rounding accumulates.
    const Clock::time_point due = start_ + tick_ * ticks_;
    if (now - due > mostBehind_) {
        start_ = now;
        ticks_ = 1;
        return now;
    }
    ++ticks_;
    return due;
}

}  // namespace telvane
