/*
 * Records the window's size at load, scales controls from that record, and corrects outer sizes to
 * the recorded proportions. The ratios divide by recorded values, so callers need a table for
 * which recorded() holds.
 */
#include "screen/ui/LayoutTable.h"

#include <algorithm>
#include <cmath>

namespace telvane {

namespace {
bool SameWholeUnit(double a, double b) { return std::lround(a) == std::lround(b); }
}  // namespace

LayoutTable LayoutTable::Record(double clientWidth, double clientHeight, OuterSize outer) {
    LayoutTable table;
    table.designScaleWidth = clientWidth;
    table.designScaleHeight = clientHeight;
    table.aspectRatio = outer.height > 0 ? outer.width / outer.height : 0;
    table.keptWidth = outer.width;
    table.keptHeight = outer.height;
    return table;
}

LayoutEntry ScaleEntry(const LayoutTable& table, const LayoutEntry& design, double clientWidth,
                       double clientHeight) {
    const double sx = clientWidth / table.designScaleWidth;
    const double sy = clientHeight / table.designScaleHeight;
    LayoutEntry scaled;
    scaled.geometry = {design.geometry.left * sx, design.geometry.top * sy, design.geometry.width * sx,
                       design.geometry.height * sy};
    if (design.fontSize) scaled.fontSize = clientHeight * *design.fontSize / table.designScaleHeight;
    return scaled;
}

OuterSize KeepProportions(LayoutTable& table, OuterSize current, const OuterBounds& bounds) {
    // With a kept size of 800 x 500 and ratio 1.6, a drag to 1000 x 500 gives height 625. The
    // second test then finds 625 unchanged, which is how width wins.
    if (!SameWholeUnit(current.width, table.keptWidth)) {
        table.keptWidth = current.width;
        table.keptHeight = current.width / table.aspectRatio;
        current.height = std::round(table.keptHeight);
    }
    if (!SameWholeUnit(current.height, table.keptHeight)) {
        table.keptHeight = current.height;
        table.keptWidth = current.height * table.aspectRatio;
        current.width = std::round(table.keptWidth);
    }
    double width = table.keptWidth;
    // Both bounds become widths, so one clamp keeps the ratio. The smallest is applied last and
    // therefore prevails.
    if (bounds.largest) width = std::min({width, bounds.largest->width, bounds.largest->height * table.aspectRatio});
    width = std::max({width, bounds.smallest.width, bounds.smallest.height * table.aspectRatio});
    // Kept values stay unrounded; only the returned size is rounded.
    if (width != table.keptWidth) {
        table.keptWidth = width;
        table.keptHeight = width / table.aspectRatio;
        current = {std::round(table.keptWidth), std::round(table.keptHeight)};
    }
    return current;
}

}  // namespace telvane
