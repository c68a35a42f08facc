#include "screen/ui/WindowPlacement.h"

#include <algorithm>
#include <vector>

namespace telvane {
namespace {

std::int64_t OverlapArea(const ScreenRect& a, const ScreenRect& b) {
    const std::int64_t width = std::min(a.right(), b.right()) - std::max(a.left, b.left);
    const std::int64_t height = std::min(a.bottom(), b.bottom()) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

bool Contains(const ScreenRect& area, std::int64_t x, std::int64_t y) {
    return x >= area.left && x < area.right() && y >= area.top && y < area.bottom();
}

// No larger than `room`, and moved the least into it.
ScreenRect ClampInto(const ScreenRect& frame, const ScreenRect& room) {
    ScreenRect fitted = frame;
    fitted.width = std::min(frame.width, room.width);
    fitted.height = std::min(frame.height, room.height);
    fitted.left = std::clamp(frame.left, room.left, room.right() - fitted.width);
    fitted.top = std::clamp(frame.top, room.top, room.bottom() - fitted.height);
    return fitted;
}

ScreenRect BoundingBox(const ScreenRect& a, const ScreenRect& b) {
    const std::int64_t left = std::min(a.left, b.left);
    const std::int64_t top = std::min(a.top, b.top);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

}  // namespace

bool WithinAreas(const ScreenRect& frame, std::span<const ScreenRect> areas) {
    if (frame.width <= 0 || frame.height <= 0) return false;
    // The frame cut into cells by every area edge that crosses it: each cell lies wholly
    // inside or outside each area, so testing one corner of each cell is exact.
    std::vector<std::int64_t> xs{frame.left}, ys{frame.top};
    for (const ScreenRect& area : areas) {
        for (const std::int64_t x : {area.left, area.right()}) {
            if (x > frame.left && x < frame.right()) xs.push_back(x);
        }
        for (const std::int64_t y : {area.top, area.bottom()}) {
            if (y > frame.top && y < frame.bottom()) ys.push_back(y);
        }
    }
    for (const std::int64_t x : xs) {
        for (const std::int64_t y : ys) {
            const auto covers = [x, y](const ScreenRect& area) { return Contains(area, x, y); };
            if (std::none_of(areas.begin(), areas.end(), covers)) return false;
        }
    }
    return true;
}

ScreenRect FitWithinAreas(const ScreenRect& frame, std::span<const ScreenRect> areas) {
    if (areas.empty() || WithinAreas(frame, areas)) return frame;
    const ScreenRect* most = nullptr;
    std::int64_t mostOverlap = 0;
    ScreenRect touched{};
    for (const ScreenRect& area : areas) {
        const std::int64_t overlap = OverlapArea(frame, area);
        if (overlap == 0) continue;
        touched = most == nullptr ? area : BoundingBox(touched, area);
        if (overlap > mostOverlap) {
            most = &area;
            mostOverlap = overlap;
        }
    }
    if (most == nullptr) {
        const ScreenRect& primary = areas.front();
        return ClampInto({primary.left, primary.top, frame.width, frame.height}, primary);
    }
    const ScreenRect spanning = ClampInto(frame, touched);
    return WithinAreas(spanning, areas) ? spanning : ClampInto(frame, *most);
}

ScreenRect PlaceBeside(const ScreenRect& anchor, std::int64_t width, std::int64_t height,
                       std::span<const ScreenRect> areas) {
    const ScreenRect below{anchor.left, anchor.bottom(), width, height};
    if (areas.empty()) return below;
    const ScreenRect* screen = &areas.front();
    std::int64_t mostOverlap = 0;
    for (const ScreenRect& area : areas) {
        if (const std::int64_t overlap = OverlapArea(anchor, area); overlap > mostOverlap) {
            screen = &area;
            mostOverlap = overlap;
        }
    }
    if (anchor.right() + width <= screen->right()) {
        return FitWithinAreas({anchor.right(), anchor.top, width, height}, areas);
    }
    if (anchor.left - width >= screen->left) {
        return FitWithinAreas({anchor.left - width, anchor.top, width, height}, areas);
    }
    // A "below" that leaves the anchor's screen would be sent to the primary's corner
    // when it touches no screen, over whatever is full screen there (the simulator, on a
    // rig whose panel fills a small second monitor): overlapping the anchor is better.
    return WithinAreas(below, areas) ? below : ClampInto(below, *screen);
}

}  // namespace telvane
