#include "screen/core/WindowPositionSaver.h"

namespace telvane {

std::optional<WindowPosition> WindowPositionSaver::Observe(WindowPosition stored, WindowPosition current,
                                                           const TickClock& clock) {
    if (current == stored) {
        moving_.reset();
        return std::nullopt;
    }
    const std::uint32_t nowMs = clock.TickCount();
    if (current != moving_) {
        moving_ = current;
        movedAtMs_ = nowMs;
        return std::nullopt;
    }
    // Unsigned difference: right across the counter's wrap.
    if (nowMs - movedAtMs_ < kSettleMs) return std::nullopt;
    return current;
}

}  // namespace telvane
