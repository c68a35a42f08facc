// One line of a readout's text, laid out once per text and font and drawn as often as
// its control repaints. A readout changes its text many times a second, and laying a
// text out through the shaper costs several times what drawing it does; a text's leading
// digits, blanks and number signs are therefore laid out straight from the font's glyphs
// and kerned advances, and the unit after them ("kPA", "ºC") goes through the shaper
// once for as long as it stays the same. Those characters take no other shaping in the
// fonts the window uses, so the pixels are those of QPainter::drawText. Other texts, and
// every text on a scaled screen (where the shaper measures glyphs at the device's size),
// go through the shaper whole.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QSizeF>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;

namespace telvane {

class ReadoutText {
public:
    // How many leading characters are laid out from the font's glyphs: the digits, blanks
    // and number signs before a unit of plain Latin letters and signs. 0: the shaper lays
    // the whole text out.
    static qsizetype NumericHeadLength(QStringView text);

    ReadoutText();  // in the default font
    void setFont(const QFont& font);
    const QFont& font() const { return font_; }
    // True when the text changed.
    bool setText(const QString& text);
    // True when the ratio changed.
    bool setDevicePixelRatio(qreal ratio);
    const QString& text() const { return text_; }

    // Advance width by the font's line height (ascent and descent, no leading).
    QSizeF size() const;
    void draw(QPainter& painter, QPointF topLeft) const;

private:
    void setMetrics();
    void layOut() const;
    bool layOutGlyphs(qsizetype headLength) const;
    bool shapeUnit(const QString& unit) const;

    QFont font_;
    QString text_;
    qreal devicePixelRatio_ = 1;
    // Made on first use after a change of text or font.
    mutable bool laidOut_ = false;
    mutable QRawFont raw_;  // font_'s glyphs, for numeric heads
    mutable QGlyphRun glyphs_;  // the numeric head
    mutable qreal headWidth_ = 0;
    mutable bool withUnit_ = false;  // the text goes on after its head
    // The unit after the head, shaped in font_; kept while texts change their numbers.
    mutable QString unit_;
    mutable bool unitShaped_ = false;
    mutable QList<QGlyphRun> unitRuns_;
    mutable qreal unitWidth_ = 0;
    mutable std::unique_ptr<QTextLayout> shaped_;  // a text the shaper lays out whole
    mutable qreal width_ = 0;
    qreal ascent_ = 0;  // of font_
    qreal height_ = 0;
};

}  // namespace telvane
