// A tick clock that tests set by hand.
#pragma once

#include <cstdint>

#include "screen/core/TickClock.h"

namespace telvane::testing {

// Reads `now`, then moves on by `step` milliseconds, as if each reading took that long.
class FakeTickClock final : public TickClock {
public:
    std::uint32_t TickCount() const override {
        const std::uint32_t reading = now;
        now += step;
        return reading;
    }
    mutable std::uint32_t now = 1000;
    std::uint32_t step = 0;
};

}  // namespace telvane::testing
