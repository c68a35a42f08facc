#include "screen/ui/ReadoutText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

namespace telvane {

namespace {

bool IsNumeric(QChar c) {
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return digit || QStringView(u" +-,.:").contains(c);
}

// Latin letters and signs, left to right, below the combining marks: shaped on their own
// they take the glyphs and advances they take after a number.
bool ShapesAlone(QStringView unit) {
    for (const QChar c : unit) {
        if (c < QLatin1Char(' ') || c.unicode() >= 0x300) return false;
    }
    return true;
}

// The whole text on one line at the origin; an invalid line for no text.
QTextLine LayOutOneLine(QTextLayout& layout) {
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(1e6);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    return line;
}

}  // namespace

qsizetype ReadoutText::NumericHeadLength(QStringView text) {
    qsizetype head = 0;
    while (head < text.size() && IsNumeric(text[head])) ++head;
    return ShapesAlone(text.sliced(head)) ? head : 0;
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
    unitShaped_ = false;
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
    if (devicePixelRatio_ == 1) {
        const qsizetype head = NumericHeadLength(text_);
        if ((head > 0 || text_.isEmpty()) && layOutGlyphs(head)) return;
    }

    shaped_ = std::make_unique<QTextLayout>(text_, font_);
    shaped_->setCacheEnabled(true);
    const QTextLine line = LayOutOneLine(*shaped_);
    width_ = line.isValid() ? line.horizontalAdvance() : 0;
}

// False when the font lacks one of the head's characters (the shaper then finds one that
// has it), or when the unit's line would stand on another baseline than the head's.
bool ReadoutText::layOutGlyphs(qsizetype headLength) const {
    if (!raw_.isValid()) raw_ = QRawFont::fromFont(font_);
    if (!raw_.isValid()) return false;
    const QString unit = text_.sliced(headLength);
    if (!unit.isEmpty() && !shapeUnit(unit)) return false;
    // The head with the unit's first character, so that the last digit is kerned
    // against it as the shaper would.
    const qsizetype asked = headLength + (unit.isEmpty() ? 0 : 1);
    QList<quint32> indexes = raw_.glyphIndexesForString(text_.first(asked));
    if (indexes.size() != asked || indexes.first(headLength).contains(0u)) return false;
    if (indexes.size() > headLength && indexes[headLength] == 0) indexes.resize(headLength);
    const QList<QPointF> advances = raw_.advancesForGlyphIndexes(indexes, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    positions.reserve(headLength);
    headWidth_ = 0;
    for (qsizetype i = 0; i < headLength; ++i) {
        positions.append(QPointF(headWidth_, 0));
        headWidth_ += advances[i].x();
    }
    indexes.resize(headLength);
    glyphs_.setRawFont(raw_);
    glyphs_.setGlyphIndexes(indexes);
    glyphs_.setPositions(positions);
    withUnit_ = !unit.isEmpty();
    width_ = headWidth_ + (withUnit_ ? unitWidth_ : 0);
    return true;
}

bool ReadoutText::shapeUnit(const QString& unit) const {
    if (unitShaped_ && unit == unit_) return !unitRuns_.isEmpty();
    unit_ = unit;
    unitShaped_ = true;
    unitRuns_.clear();
    QTextLayout layout(unit, font_);
    const QTextLine line = LayOutOneLine(layout);
    // A fallback font taller than font_ moves the whole text's baseline down.
    if (!line.isValid() || line.ascent() != ascent_) return false;
    unitWidth_ = line.horizontalAdvance();
    unitRuns_ = layout.glyphRuns();
    return !unitRuns_.isEmpty();
}

QSizeF ReadoutText::size() const {
    if (!laidOut_) layOut();
    return QSizeF(width_, height_);
}

void ReadoutText::draw(QPainter& painter, QPointF topLeft) const {
    if (!laidOut_) layOut();
    if (shaped_) {
        if (shaped_->lineCount() > 0) shaped_->lineAt(0).draw(&painter, topLeft);
        return;
    }
    painter.drawGlyphRun(topLeft + QPointF(0, ascent_), glyphs_);
    if (!withUnit_) return;
    for (const QGlyphRun& run : unitRuns_) painter.drawGlyphRun(topLeft + QPointF(headWidth_, 0), run);
}

}  // namespace telvane
