// Draws a widget at an opacity as QGraphicsOpacityEffect does, through a picture of the
// widget and its children, without leaving that picture behind: Qt's own effects keep
// each widget's last one in the application's pixmap cache, which while the readouts
// are stale held every control's, the background's alone 9 MB in an enlarged window.
#pragma once

#include <QGraphicsEffect>

class QWidget;

namespace telvane {

class UncachedOpacityEffect final : public QGraphicsEffect {
public:
    // Owned by the widget it is set on, which must be `widget`.
    UncachedOpacityEffect(QWidget* widget, qreal opacity);

protected:
    void draw(QPainter* painter) override;

private:
    QWidget* widget_;
    qreal opacity_;
};

}  // namespace telvane
