#include "screen/ui/BarWidget.h"

#include <QPainter>
#include <cmath>

namespace telvane {

double BarFillFraction(double value, double minimum, double maximum) {
    if (std::isnan(value) || std::isnan(minimum) || std::isnan(maximum)) return 0;
    if (value >= maximum) return 1;
    if (value <= minimum) return 0;
    return (value - minimum) / (maximum - minimum);
}

BarWidget::BarWidget(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation), barColor_(palette().color(QPalette::Highlight)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

template <typename T>
void BarWidget::change(T& member, const T& value) {
    if (member == value) return;
    member = value;
    update();
}

void BarWidget::setMinimum(double minimum) { change(minimum_, minimum); }
void BarWidget::setMaximum(double maximum) { change(maximum_, maximum); }
void BarWidget::setValue(double value) { change(value_, value); }
void BarWidget::setBarColor(const QColor& colour) { change(barColor_, colour); }
void BarWidget::setBackgroundColor(const QColor& colour) { change(backgroundColor_, colour); }
void BarWidget::setTextColor(const QColor& colour) { change(textColor_, colour); }
void BarWidget::setTextBackgroundColor(const QColor& colour) { change(textBackgroundColor_, colour); }
void BarWidget::setText(const QString& text) { change(text_, text); }

QRect BarWidget::filledRect() const {
    const double fraction = BarFillFraction(value_, minimum_, maximum_);
    if (orientation_ == Qt::Horizontal) {
        return QRect(0, 0, static_cast<int>(std::lround(width() * fraction)), height());
    }
    const int filled = static_cast<int>(std::lround(height() * fraction));
    return QRect(0, height() - filled, width(), filled);
}

void BarWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor_);
    painter.fillRect(filledRect(), barColor_);
    if (text_.isEmpty()) return;
    painter.setFont(font());
    QRect textRect = painter.fontMetrics().boundingRect(text_);
    textRect.moveCenter(rect().center());
    painter.fillRect(textRect, textBackgroundColor_);
    painter.setPen(textColor_);
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

}  // namespace telvane
