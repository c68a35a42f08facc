#include "screen/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace telvane {

namespace {
constexpr double kTwipsPerInch = 1440.0;

double PerPixel(double dpi) { return dpi > 0 ? kTwipsPerInch / dpi : 15.0; }
}  // namespace

TwipsScale TwipsScale::ForScreen(const QScreen* screen) {
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return TwipsScale{};
    return TwipsScale(PerPixel(screen->logicalDotsPerInchX()), PerPixel(screen->logicalDotsPerInchY()));
}

TwipsScale TwipsScale::ForWidget(const QWidget& widget) {
    return TwipsScale(PerPixel(widget.logicalDpiX()), PerPixel(widget.logicalDpiY()));
}

int TwipsScale::toPixelsX(double twips) const { return static_cast<int>(std::lround(twips / perPixelX_)); }

int TwipsScale::toPixelsY(double twips) const { return static_cast<int>(std::lround(twips / perPixelY_)); }

QRect TwipsScale::toPixels(double left, double top, double width, double height) const {
    return QRect(toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height));
}

QSize TwipsScale::toPixels(double width, double height) const {
    return QSize(toPixelsX(width), toPixelsY(height));
}

}  // namespace telvane
