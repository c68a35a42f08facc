#include "screen/ui/ReadoutText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

namespace telvane {

bool ReadoutText::IsNumeric(QStringView text) {
    for (const QChar c : text) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && !QStringView(u" +-,.:").contains(c)) return false;
    }
    return true;
}

ReadoutText::ReadoutText() { setMetrics(); }

void ReadoutText::setFont(const QFont& font) {
    // The same font again keeps the glyphs already found.
    if (font == font_) return;
    font_ = font;
    setMetrics();
}

void ReadoutText::setMetrics() {
    const QFontMetricsF metrics(font_);
    ascent_ = metrics.ascent();
    height_ = ascent_ + metrics.descent();
    raw_ = QRawFont();
    laidOut_ = false;
}

bool ReadoutText::setText(const QString& text) {
    if (text == text_) return false;
    text_ = text;
    laidOut_ = false;
    return true;
}

bool ReadoutText::setDevicePixelRatio(qreal ratio) {
    if (ratio == devicePixelRatio_) return false;
    devicePixelRatio_ = ratio;
    laidOut_ = false;
    return true;
}

void ReadoutText::layOut() const {
    laidOut_ = true;
    shaped_.reset();
    if (devicePixelRatio_ == 1 && IsNumeric(text_) && layOutGlyphs()) return;

    width_ = 0;
    shaped_ = std::make_unique<QTextLayout>(text_, font_);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    shaped_->setTextOption(option);
    shaped_->setCacheEnabled(true);
    shaped_->beginLayout();
    QTextLine line = shaped_->createLine();
    if (line.isValid()) {
        line.setLineWidth(1e6);
        line.setPosition(QPointF(0, 0));
        width_ = line.horizontalAdvance();
    }
    shaped_->endLayout();
}

// False when the font lacks one of the characters: the shaper then finds one that has it.
bool ReadoutText::layOutGlyphs() const {
    if (!raw_.isValid()) raw_ = QRawFont::fromFont(font_);
    if (!raw_.isValid()) return false;
    const QList<quint32> indexes = raw_.glyphIndexesForString(text_);
    if (indexes.size() != text_.size() || indexes.contains(0u)) return false;
    const QList<QPointF> advances = raw_.advancesForGlyphIndexes(indexes, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    positions.reserve(advances.size());
    width_ = 0;
    for (const QPointF& advance : advances) {
        positions.append(QPointF(width_, 0));
        width_ += advance.x();
    }
    glyphs_.setRawFont(raw_);
    glyphs_.setGlyphIndexes(indexes);
    glyphs_.setPositions(positions);
    return true;
}

QSizeF ReadoutText::size() const {
    if (!laidOut_) layOut();
    return QSizeF(width_, height_);
}

void ReadoutText::draw(QPainter& painter, QPointF topLeft) const {
    if (!laidOut_) layOut();
    if (shaped_) {
        if (shaped_->lineCount() > 0) shaped_->lineAt(0).draw(&painter, topLeft);
    } else {
        painter.drawGlyphRun(topLeft + QPointF(0, ascent_), glyphs_);
    }
}

}  // namespace telvane
