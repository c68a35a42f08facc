/*
 * Counts the pixels whose red, green or blue differs beyond the tolerance, grows a box around
 * them, and words the result for a test's failure message.
 */
#include "tests/screenshots/ScreenshotCompare.h"

#include <cstdlib>

namespace telvane::testing {

QString ScreenshotDifference::describe() const {
    if (!sameSize) return QStringLiteral("the pictures differ in size");
    return QStringLiteral("%1 pixels differ, within x %2-%3, y %4-%5")
        .arg(differentPixels)
        .arg(where.left())
        .arg(where.right())
        .arg(where.top())
        .arg(where.bottom());
}

ScreenshotDifference CompareScreenshots(const QImage& expected, const QImage& actual) {
    ScreenshotDifference result;
    result.sameSize = expected.size() == actual.size();
    if (!result.sameSize) return result;
    // Both pictures become 32-bit RGB, so a scan line can be read as an array of QRgb whatever
    // format came in.
    const QImage a = expected.convertToFormat(QImage::Format_RGB32);
    const QImage b = actual.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = rowA[x], q = rowB[x];
            if (std::abs(qRed(p) - qRed(q)) > kScreenshotTolerance ||
                std::abs(qGreen(p) - qGreen(q)) > kScreenshotTolerance ||
                std::abs(qBlue(p) - qBlue(q)) > kScreenshotTolerance) {
                ++result.differentPixels;
                // Uniting with an empty box gives the one pixel; after (3,5) and (7,6) the box
                // reads x 3-7, y 5-6, both ends included.
                result.where |= QRect(x, y, 1, 1);
            }
        }
    }
    return result;
}

}  // namespace telvane::testing
