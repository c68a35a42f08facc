#include "screen/ui/StartPosition.h"

namespace telvane {

TwipsPosition StartPosition(const TwipsRect& desktop, TwipsPosition saved, std::int64_t outerWidth,
                            std::int64_t outerHeight) {
    // 64-bit sums: a saved 32-bit position near its limit must not wrap into the desktop.
    const std::int64_t left = saved.left;
    const std::int64_t top = saved.top;
    const bool outside = left + outerWidth > desktop.left + desktop.width ||
                         top + outerHeight > desktop.top + desktop.height || left < desktop.left ||
                         top < desktop.top;
    return outside ? TwipsPosition{} : saved;
}

}  // namespace telvane
