#include "screen/ui/StartPosition.h"

namespace telvane {

TwipsPosition StartPosition(std::span<const ScreenRect> areas, TwipsPosition saved, std::int64_t outerWidth,
                            std::int64_t outerHeight) {
    // 64-bit edges: a saved 32-bit position near its limit must not wrap into a screen.
    if (WithinAreas({saved.left, saved.top, outerWidth, outerHeight}, areas)) return saved;
    if (areas.empty()) return {};
    return {static_cast<std::int32_t>(areas.front().left), static_cast<std::int32_t>(areas.front().top)};
}

}  // namespace telvane
