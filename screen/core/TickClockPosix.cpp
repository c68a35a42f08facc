#include "screen/core/TickClock.h"

#include <time.h>

namespace telvane {

std::uint32_t SystemTickClock::TickCount() const {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);  // wraps after 49.7 days, like the Windows counter
}

}  // namespace telvane
