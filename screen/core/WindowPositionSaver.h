// When the main window's position is written to the settings file.
//
// A drag moves the window on every tick; writing each step would cost an atomic file
// replacement (with its flushes to disk) per tick on the GUI thread. So a new position
// is written once it has stood still for a settling time, both coordinates in one
// write; the program writes whatever is left unwritten when it ends.
#pragma once

#include <cstdint>
#include <optional>

#include "screen/core/TickClock.h"

namespace telvane {

struct WindowPosition {
    std::int32_t left = 0;  // twips, of the outer frame
    std::int32_t top = 0;
    friend bool operator==(const WindowPosition&, const WindowPosition&) = default;
};

class WindowPositionSaver {
public:
    // A position that has not moved for this long has settled.
    static constexpr std::uint32_t kSettleMs = 250;

    // The window stands at `current` and the file holds `stored`. Returns the position to
    // write once it has settled. Reads the clock only while the two differ, so a window
    // at rest costs no reading.
    std::optional<WindowPosition> Observe(WindowPosition stored, WindowPosition current, const TickClock& clock);

private:
    std::optional<WindowPosition> moving_;  // last seen position that is not stored
    std::uint32_t movedAtMs_ = 0;
};

}  // namespace telvane
