// A flat progress bar drawn by hand: any value is accepted and the painting clamps it;
// vertical bars fill from the bottom up. The centred text sits on its own small
// background rectangle, like the bar control the window was first drawn with.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "screen/ui/ReadoutText.h"

namespace telvane {

// Filled share of the bar, 0 to 1: below the minimum (or not a number) is empty, at or
// above the maximum is full; an empty or inverted range is full only at the maximum.
double BarFillFraction(double value, double minimum, double maximum);

class BarWidget : public QWidget {
    Q_OBJECT
public:
    explicit BarWidget(Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return orientation_; }
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    double value() const { return value_; }
    QColor barColor() const { return barColor_; }
    QColor backgroundColor() const { return backgroundColor_; }
    QColor textColor() const { return textColor_; }
    QColor textBackgroundColor() const { return textBackgroundColor_; }
    QString text() const { return shownText_.text(); }

    // Each setter repaints only when the value changes; setValue only when the filled
    // part moves by a pixel or more, and then only what it moved over; setText only
    // the text's band.
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    void setValue(double value);
    void setBarColor(const QColor& colour);
    void setBackgroundColor(const QColor& colour);
    void setTextColor(const QColor& colour);
    void setTextBackgroundColor(const QColor& colour);
    void setText(const QString& text);

    // The part of the widget painted in the bar colour.
    QRect filledRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    template <typename T>
    void change(T& member, const T& value);
    QRectF textRect() const;  // the text's own box, centred
    QRect textBand() const;

    Qt::Orientation orientation_;
    double minimum_ = 0;
    double maximum_ = 100;
    double value_ = 0;
    QColor barColor_;
    QColor backgroundColor_{Qt::black};
    QColor textColor_{Qt::white};
    QColor textBackgroundColor_{Qt::black};
    ReadoutText shownText_;  // laid out once per text rather than on every paint
};

}  // namespace telvane
