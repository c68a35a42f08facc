#include "screen/ui/UncachedOpacityEffect.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace telvane {

UncachedOpacityEffect::UncachedOpacityEffect(QWidget* widget, qreal opacity)
    : QGraphicsEffect(widget), widget_(widget), opacity_(opacity) {}

// The same steps as Qt's opacity effect on a widget: the widget drawn in device
// coordinates into a transparent picture of its bounds, then that picture at the opacity
// with no transform; only the cache is left out.
void UncachedOpacityEffect::draw(QPainter* painter) {
    const QTransform& transform = painter->worldTransform();
    const QRect bounds = transform.mapRect(QRectF(widget_->rect())).toAlignedRect();
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
    QPixmap picture(bounds.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    widget_->render(&picture, transform.map(QPoint()) - bounds.topLeft(), QRegion(), QWidget::DrawChildren);
    painter->save();
    painter->setOpacity(opacity_);
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(bounds.topLeft(), picture);
    painter->restore();
}

}  // namespace telvane
