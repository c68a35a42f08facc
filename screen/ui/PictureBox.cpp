#include "screen/ui/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace telvane {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture;
    file_.reset();
    stretched_ = QImage();
    update();
}

void PictureBox::setPicture(const PictureFile& file) {
    picture_ = QImage();
    file_ = file;
    stretched_ = QImage();
    update();
}

QImage PictureBox::picture() const { return file_ ? file_->decoded() : picture_; }

// The picture is stretched once per size, in device pixels, not on every paint: the
// background repaints under each transparent readout that changes, many times a second.
void PictureBox::paintEvent(QPaintEvent* event) {
    if (picture_.isNull() && !file_) return;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (stretched_.size() != pixels) {
        stretched_ = QImage();  // let go before the new copy is made, not after
        const QImage full = file_ ? file_->takeDecoded() : picture_;
        stretched_ = full.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
