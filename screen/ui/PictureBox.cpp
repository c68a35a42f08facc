#include "screen/ui/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace telvane {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture;
    stretched_ = QImage();
    update();
}

// The picture is stretched once per size, in device pixels, not on every paint: the
// background repaints under each transparent readout that changes, many times a second.
void PictureBox::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (stretched_.size() != pixels) {
        stretched_ = picture_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QRectF area = event->rect();
    QPainter painter(this);
    painter.drawImage(area, stretched_, QRectF(area.topLeft() * ratio, area.size() * ratio));
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) emit clicked();
}

}  // namespace telvane
