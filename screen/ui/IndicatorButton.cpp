/*
 * Draws a push button whose caption shrinks to fit its face. Painting asks shownFont() for the
 * font, which is measured again only when the text or size differs from the last fit, or after
 * changeEvent() has dropped that fit.
 */
#include "screen/ui/IndicatorButton.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "screen/ui/FittedFont.h"

namespace telvane {

IndicatorButton::IndicatorButton(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QFont IndicatorButton::shownFont() {
    if (fitted_ && fittedText_ == text() && fittedSize_ == size()) return shownFont_;
    fitted_ = true;
    // Stored before the fit because the measuring lambda reads fittedText_.
    fittedText_ = text();
    fittedSize_ = size();
    QStyleOptionButton option;
    initStyleOption(&option);
    // Where the style puts the caption: inside the bevel and its margins.
    const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
    // The bevel's margins already keep the caption off the button's edges.
    shownFont_ = FittedFont(font(), room, 0, [this](const QFont& font) {
        // With the mnemonic flag an ampersand marking a shortcut adds no width.
        return QFontMetricsF(font).size(Qt::TextShowMnemonic | Qt::TextSingleLine, fittedText_).width();
    });
    return shownFont_;
}

void IndicatorButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QFont font = shownFont();
    painter.setFont(font);
    // The style lays the caption out by these metrics, so they must match the painter's font.
    option.fontMetrics = QFontMetrics(font);
    painter.drawControl(QStyle::CE_PushButton, option);
}

void IndicatorButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fitted_ = false;
    QPushButton::changeEvent(event);
}

}  // namespace telvane
