#include "screen/ui/FittedFont.h"

#include <algorithm>

namespace telvane {

namespace {
constexpr double kSmallestPoints = 1.0;
// Hinting makes widths grow a little unevenly with the size: a size estimated from the
// design size's overflow may miss by a hair, and each retry shrinks by this much.
constexpr double kRetryFactor = 0.97;
}  // namespace

QFont FittedFont(const QFont& design, double roomWidth, double gap,
                 const std::function<double(const QFont&)>& textWidth) {
    const double needed = textWidth(design);
    if (needed <= roomWidth || design.pointSizeF() <= 0) return design;
    roomWidth = std::max(roomWidth - gap, 0.0);
    double points = design.pointSizeF() * roomWidth / needed;
    QFont font = design;
    for (;;) {
        points = std::max(points, kSmallestPoints);
        font.setPointSizeF(points);
        if (textWidth(font) <= roomWidth || points <= kSmallestPoints) return font;
        points *= kRetryFactor;
    }
}

}  // namespace telvane
