// The system tick count in milliseconds, behind an interface so tests can set time.
#pragma once

#include <cstdint>

namespace telvane {

class TickClock {
public:
    virtual ~TickClock() = default;
    // Milliseconds since an arbitrary start; wraps like a 32-bit counter.
    virtual std::uint32_t TickCount() const = 0;
};

// The platform's monotonic millisecond counter.
class SystemTickClock final : public TickClock {
public:
    std::uint32_t TickCount() const override;
};

}  // namespace telvane
