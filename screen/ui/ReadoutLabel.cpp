#include "screen/ui/ReadoutLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include "screen/ui/FittedFont.h"

namespace telvane {

ReadoutLabel::ReadoutLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

// Where QLabel puts its text in the font: inside the frame and margin, and, for a framed
// label without an indent of its own, half an "x" in from the edge the text is aligned to.
QRectF ReadoutLabel::textArea(const QFont& font) const {
    QRectF area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int indent = this->indent();
    if (indent < 0 && frameWidth() > 0) {
        indent = QFontMetrics(font, this).horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    }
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
    fitText();
    const QSizeF size = shown_.size();
    const QRectF area = textArea(shown_.font());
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
    if (event->type() == QEvent::FontChange) fitted_ = false;
    QLabel::changeEvent(event);
}

void ReadoutLabel::fitText() {
    const bool newText = shown_.setText(text());
    const bool newRatio = shown_.setDevicePixelRatio(devicePixelRatioF());
    if (fitted_ && !newText && !newRatio && fittedSize_ == size()) return;
    fitted_ = true;
    fittedSize_ = size();
    // The room in the design font: a smaller font's indent only leaves more. A caption
    // that shrinks keeps a blank's width free: the value beside it may start at its edge.
    const double blank = QFontMetricsF(font(), this).horizontalAdvance(QLatin1Char(' '));
    shown_.setFont(FittedFont(font(), textArea(font()).width(), blank, [this](const QFont& font) {
        shown_.setFont(font);
        return shown_.size().width();
    }));
}

QFont ReadoutLabel::shownFont() {
    if (text().contains(QLatin1Char('\n'))) return font();
    fitText();
    return shown_.font();
}

}  // namespace telvane
