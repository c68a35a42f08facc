// Two pictures of the same window compared pixel by pixel. Anti-aliased glyph edges may
// round a level or two differently when the same text is drawn by another path, so a
// pixel counts as different only when one of its channels is off by more than
// kScreenshotTolerance; a readout that is missing, moved by a pixel or shows another text
// changes whole glyph strokes, far beyond that.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace telvane::testing {

inline constexpr int kScreenshotTolerance = 2;  // levels of 255, per channel

struct ScreenshotDifference {
    bool sameSize = false;
    int differentPixels = 0;  // beyond the tolerance
    QRect where;              // the box around them
    bool matches() const { return sameSize && differentPixels == 0; }
    QString describe() const;
};

ScreenshotDifference CompareScreenshots(const QImage& expected, const QImage& actual);

}  // namespace telvane::testing
