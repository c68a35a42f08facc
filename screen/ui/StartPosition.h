// Where the main window starts: the saved position, unless the window would then lie
// partly outside the screens' room for windows (or on a monitor that is gone).
#pragma once

#include <cstdint>
#include <span>

#include "screen/ui/WindowPlacement.h"

namespace telvane {

struct TwipsPosition {
    std::int32_t left = 0, top = 0;
    friend bool operator==(TwipsPosition, TwipsPosition) = default;
};

// The saved position when the whole outer frame lies within `areas` (in twips, the
// primary screen's first), otherwise the primary screen's top-left corner; (0, 0) when
// no screen is known.
TwipsPosition StartPosition(std::span<const ScreenRect> areas, TwipsPosition saved, std::int64_t outerWidth,
                            std::int64_t outerHeight);

}  // namespace telvane
