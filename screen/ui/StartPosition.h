// Where the main window starts: the saved position, unless the window would then lie
// partly outside the virtual desktop (or on a monitor that is gone).
#pragma once

#include <cstdint>

namespace telvane {

// Positions and sizes in twips.
struct TwipsRect {
    std::int64_t left = 0, top = 0, width = 0, height = 0;
};

struct TwipsPosition {
    std::int32_t left = 0, top = 0;
    friend bool operator==(TwipsPosition, TwipsPosition) = default;
};

// The saved position when the whole outer frame fits on the desktop, otherwise (0, 0),
// the primary monitor's top-left corner.
TwipsPosition StartPosition(const TwipsRect& desktop, TwipsPosition saved, std::int64_t outerWidth,
                            std::int64_t outerHeight);

}  // namespace telvane
