#include "screen/ui/ReadoutLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace telvane {

ReadoutLabel::ReadoutLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    shown_.setFont(font());
}

// Where QLabel puts its text: inside the frame and margin, and, for a framed label
// without an indent of its own, half an "x" in from the edge the text is aligned to.
QRectF ReadoutLabel::textArea() const {
    QRectF area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int indent = this->indent();
    if (indent < 0 && frameWidth() > 0) indent = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (indent > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        if (align & Qt::AlignLeft) area.setLeft(area.left() + indent);
        if (align & Qt::AlignRight) area.setRight(area.right() - indent);
        if (align & Qt::AlignTop) area.setTop(area.top() + indent);
        if (align & Qt::AlignBottom) area.setBottom(area.bottom() - indent);
    }
    return area;
}

void ReadoutLabel::paintEvent(QPaintEvent* event) {
    const QString text = this->text();
    if (text.contains(QLatin1Char('\n'))) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    if (text.isEmpty()) return;
    shown_.setText(text);
    shown_.setDevicePixelRatio(devicePixelRatioF());
    const QSizeF size = shown_.size();
    const QRectF area = textArea();
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    QPointF topLeft = area.topLeft();
    if (align & Qt::AlignRight) topLeft.setX(area.right() - size.width());
    if (align & Qt::AlignHCenter) topLeft.setX(area.left() + (area.width() - size.width()) / 2);
    if (align & Qt::AlignBottom) topLeft.setY(area.bottom() - size.height());
    if (align & Qt::AlignVCenter) topLeft.setY(area.top() + (area.height() - size.height()) / 2);
    if (size.width() > area.width() || size.height() > area.height()) painter.setClipRect(area);
    painter.setPen(palette().color(foregroundRole()));
    shown_.draw(painter, topLeft);
}

void ReadoutLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) shown_.setFont(font());
    QLabel::changeEvent(event);
}

}  // namespace telvane
