#include "screen/ui/NoticeLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace telvane {

namespace {
// Below this nothing is legible: a box too small for the text at this size gets it anyway.
constexpr double kSmallestPoints = 1.0;
// The search for the largest size that fits stops when its bounds are this close.
constexpr double kPointsPrecision = 0.05;
}  // namespace

NoticeLabel::NoticeLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
}

int NoticeLabel::drawFlags() const {
    return int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextWordWrap;
}

QRect NoticeLabel::textArea() const { return contentsRect().adjusted(margin(), margin(), -margin(), -margin()); }

bool NoticeLabel::fits(const QFont& font) const {
    const QRect area = textArea();
    const QRect needed = QFontMetrics(font, this).boundingRect(area, drawFlags(), text());
    return needed.width() <= area.width() && needed.height() <= area.height();
}

void NoticeLabel::fitText() {
    if (fitted_ && fittedText_ == text() && fittedSize_ == size()) return;
    fitted_ = true;
    fittedText_ = text();
    fittedSize_ = size();
    shown_ = font();
    if (fits(shown_) || shown_.pointSizeF() <= kSmallestPoints) return;
    // Wrapping makes the height step with the size: search between a size that fits
    // and the design size, which does not.
    double low = kSmallestPoints, high = shown_.pointSizeF();
    QFont trial = shown_;
    while (high - low > kPointsPrecision) {
        const double middle = (low + high) / 2;
        trial.setPointSizeF(middle);
        (fits(trial) ? low : high) = middle;
    }
    shown_.setPointSizeF(low);
}

QFont NoticeLabel::shownFont() {
    fitText();
    return shown_;
}

void NoticeLabel::paintEvent(QPaintEvent* event) {
    fitText();
    if (shown_ == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(shown_);
    style()->drawItemText(&painter, textArea(), drawFlags(), palette(), isEnabled(), text(), foregroundRole());
}

void NoticeLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) fitted_ = false;
    QLabel::changeEvent(event);
}

}  // namespace telvane
