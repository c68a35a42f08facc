#include "screen/ui/ScreenAreas.h"

#include <QGuiApplication>
#include <QScreen>

namespace telvane {

std::vector<ScreenRect> AvailableAreas() {
    std::vector<ScreenRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr) areas.push_back(ToScreenRect(primary->availableGeometry()));
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) areas.push_back(ToScreenRect(screen->availableGeometry()));
    }
    return areas;
}

ScreenRect ToScreenRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

}  // namespace telvane
