// Where a window may stand: wholly within the screens' room for windows (each screen less
// its panels), never off them, in a gap between them or under a panel. Free of any
// toolkit; the unit is the caller's.
#pragma once

#include <cstdint>
#include <span>

namespace telvane {

// Right and bottom edges are exclusive.
struct ScreenRect {
    std::int64_t left = 0, top = 0, width = 0, height = 0;
    std::int64_t right() const { return left + width; }
    std::int64_t bottom() const { return top + height; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Every point of `frame` lies in one of `areas`; a window may span screens.
bool WithinAreas(const ScreenRect& frame, std::span<const ScreenRect> areas);

// `frame` moved the least that puts it within `areas`, and made no larger than the room
// it is moved into (the caller's resize rule then keeps the proportions):
//  - within already: unchanged;
//  - kept where it spans screens when moving it within the box of the screens it
//    touches is enough; otherwise within the screen it overlaps most;
//  - touching none (its monitor is gone): at the top-left corner of the first area, the
//    primary screen's.
// No areas: unchanged.
ScreenRect FitWithinAreas(const ScreenRect& frame, std::span<const ScreenRect> areas);

// The frame of `width` x `height` that opens beside the frame `anchor`, on the screen the
// anchor overlaps most (the primary's when none): right of it, tops level, where that
// fits within the screen's width, then moved within `areas` as FitWithinAreas does;
// else left of it, likewise; else below it, left edges level, where that lies within
// `areas`; else moved the least into the anchor's screen, over the anchor if it must, so
// it never leaves the anchor's monitor for the primary's.
ScreenRect PlaceBeside(const ScreenRect& anchor, std::int64_t width, std::int64_t height,
                       std::span<const ScreenRect> areas);

}  // namespace telvane
