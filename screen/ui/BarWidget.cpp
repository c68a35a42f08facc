#include "screen/ui/BarWidget.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>

namespace telvane {

// NaN goes first because it fails both comparisons and would reach the division. Testing the
// maximum before the minimum makes a value at an empty range's single point full, and the division
// runs only with the value strictly between the two, so the divisor is not zero. For 0 to 350, 175
// gives 0.5.
double BarFillFraction(double value, double minimum, double maximum) {
    if (std::isnan(value) || std::isnan(minimum) || std::isnan(maximum)) return 0;
    if (value >= maximum) return 1;
    if (value <= minimum) return 0;
    return (value - minimum) / (maximum - minimum);
}

BarWidget::BarWidget(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation), barColor_(palette().color(QPalette::Highlight)) {
    // Tells Qt not to clear the widget before painting, so paintEvent must cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    shownText_.setFont(font());
}

template <typename T>
void BarWidget::change(T& member, const T& value) {
    if (member == value) return;
    member = value;
    update();
}

void BarWidget::setMinimum(double minimum) { change(minimum_, minimum); }
void BarWidget::setMaximum(double maximum) { change(maximum_, maximum); }

// The pedal, engine and speed bars get a new value with nearly every reading, most of
// them too small to move the fill; what moves is repainted, the strip between the old
// and the new edge of the fill, not the whole bar with its text.
void BarWidget::setValue(double value) {
    const QRect before = filledRect();
    value_ = value;
    const QRect after = filledRect();
    if (after != before) update(QRegion(before).xored(QRegion(after)));
}
void BarWidget::setBarColor(const QColor& colour) { change(barColor_, colour); }
void BarWidget::setBackgroundColor(const QColor& colour) { change(backgroundColor_, colour); }
void BarWidget::setTextColor(const QColor& colour) { change(textColor_, colour); }
void BarWidget::setTextBackgroundColor(const QColor& colour) { change(textBackgroundColor_, colour); }
// Only the text's band: the engine's and the speed's numbers change nearly every reading.
void BarWidget::setText(const QString& text) {
    const QRect before = textBand();
    if (shownText_.setText(text)) update(before.united(textBand()));
}

void BarWidget::changeEvent(QEvent* event) {
    // The laid-out text holds its own font and would keep the old one.
    if (event->type() == QEvent::FontChange) shownText_.setFont(font());
    QWidget::changeEvent(event);
}

QRect BarWidget::filledRect() const {
    const double fraction = BarFillFraction(value_, minimum_, maximum_);
    if (orientation_ == Qt::Horizontal) {
        return QRect(0, 0, static_cast<int>(std::lround(width() * fraction)), height());
    }
    const int filled = static_cast<int>(std::lround(height() * fraction));
    // Y grows downwards, so the fill starts below the empty part: height 50 at 0.3 gives 15 pixels
    // from y 35.
    return QRect(0, height() - filled, width(), filled);
}

QRectF BarWidget::textRect() const {
    QRectF area(QPointF(), shownText_.size());
    area.moveCenter(QRectF(rect()).center());
    return area;
}

// Where the text's pixels may lie: its box across the bar's height, widened by half a
// line on each side for glyphs that reach past their advance.
QRect BarWidget::textBand() const {
    if (shownText_.text().isEmpty()) return {};
    const QRectF area = textRect();
    const qreal reach = area.height() / 2;
    return QRectF(area.left() - reach, 0, area.width() + 2 * reach, height()).toAlignedRect() & rect();
}

// Everything is drawn as a whole; the painter's clip keeps a partial repaint to its area.
void BarWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor_);
    painter.fillRect(filledRect(), barColor_);
    if (shownText_.text().isEmpty()) return;
    shownText_.setDevicePixelRatio(devicePixelRatioF());
    const QRectF textRect = this->textRect();
    painter.fillRect(textRect.toAlignedRect(), textBackgroundColor_);
    painter.setPen(textColor_);
    shownText_.draw(painter, textRect.topLeft());
}

}  // namespace telvane
