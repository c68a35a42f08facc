#include "screen/ui/StaleLook.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace telvane {

void ShowStale(QWidget& widget, bool stale) {
    if (stale) {
        auto* effect = new QGraphicsOpacityEffect(&widget);
        effect->setOpacity(kStaleOpacity);
        widget.setGraphicsEffect(effect);  // owned by the widget
    } else {
        widget.setGraphicsEffect(nullptr);  // deletes the effect
    }
}

}  // namespace telvane
