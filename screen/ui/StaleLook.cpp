#include "screen/ui/StaleLook.h"

#include <QWidget>

#include "screen/ui/UncachedOpacityEffect.h"

namespace telvane {

void ShowStale(QWidget& widget, bool stale) {
    if (stale) {
        widget.setGraphicsEffect(new UncachedOpacityEffect(&widget, kStaleOpacity));  // owned by the widget
    } else {
        widget.setGraphicsEffect(nullptr);  // deletes the effect
    }
}

}  // namespace telvane
