// Twips (1/1440 inch), the unit of every design position and size, and pixels at
// the screen's logical resolution.
#pragma once

#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace telvane {

class TwipsScale {
public:
    // 15 twips per pixel is the classic 96 DPI desktop.
    constexpr TwipsScale(double perPixelX = 15.0, double perPixelY = 15.0)
        : perPixelX_(perPixelX), perPixelY_(perPixelY) {}

    // 1440 / logical DPI of each axis; the 96 DPI default when no screen exists.
    static TwipsScale ForScreen(const QScreen* screen);
    static TwipsScale ForWidget(const QWidget& widget);

    double perPixelX() const { return perPixelX_; }
    double perPixelY() const { return perPixelY_; }

    // Nearest whole pixel.
    int toPixelsX(double twips) const;
    int toPixelsY(double twips) const;
    QRect toPixels(double left, double top, double width, double height) const;
    QSize toPixels(double width, double height) const;

    double toTwipsX(double pixels) const { return pixels * perPixelX_; }
    double toTwipsY(double pixels) const { return pixels * perPixelY_; }

private:
    double perPixelX_;
    double perPixelY_;
};

}  // namespace telvane
