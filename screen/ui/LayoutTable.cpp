#include "screen/ui/LayoutTable.h"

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

std::optional<OuterSize> KeepProportions(LayoutTable& table, OuterSize current, double minimumWidth) {
    if (current.width < minimumWidth || current.height < minimumWidth / table.aspectRatio) return std::nullopt;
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
    return current;
}

}  // namespace telvane
