// Readout texts are drawn with the very pixels QPainter::drawText gives them, whether
// they skip the shaper (digits and number signs) or not, in each font the window uses
// (or the smaller size a text too wide for the label is drawn in), at each alignment,
// for every text a readout is given in turn and after a font change.
// CTest runs this once more on screens scaled by 1.5 and 2.
#include <QFont>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include "screen/ui/ReadoutLabel.h"
#include "screen/ui/ReadoutText.h"

namespace telvane {
namespace {

struct Look {
    const char* family;
    double pointSize;
    Qt::Alignment alignment;
    bool framed;
};

void Dress(QLabel& label, const Look& look) {
    label.setTextFormat(Qt::PlainText);
    label.resize(110, 40);
    QFont font(QString::fromLatin1(look.family));
    font.setPointSizeF(look.pointSize);
    label.setFont(font);
    label.setAlignment(look.alignment);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0x60, 0x20));
    palette.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0x40));
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    if (look.framed) {
        label.setFrameStyle(QFrame::Box | QFrame::Plain);
        label.setLineWidth(1);
    }
}

// Pixels where the two labels differ.
int Differences(QLabel& readout, QLabel& reference) {
    const QImage a = readout.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage b = reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (a.size() != b.size()) return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    }
    return differing;
}

TEST(ReadoutTextTest, LeadingDigitsBlanksAndNumberSignsBeforeAPlainUnitSkipTheShaper) {
    const struct {
        QString text;
        qsizetype head;  // laid out from the font's glyphs; 0: all of it by the shaper
    } cases[] = {
        {"0123456789", 10}, {"-1,45", 5}, {"+3.5", 4}, {"1:32,456", 8}, {"-:--,---", 8}, {"12 34", 5},
        {"190kPA", 3}, {"1,45 bar", 5}, {"92\u00BAC", 2}, {"5%", 1},
        // A text that starts with a letter, and a unit beyond plain Latin, go to the shaper.
        {"Pos 3", 0}, {"Amb: 25\u00BAC", 0}, {"\u0663", 0}, {"12 \u05D0", 0}, {"3e\u0301", 0}, {"1\n2", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadoutText::NumericHeadLength(c.text), c.head) << c.text.toStdString();
    }
}

TEST(ReadoutTextTest, ALabelPaintsLikeAPlainLabel) {
    const Look looks[] = {
        {"Roboto Condensed", 15.75, Qt::AlignHCenter | Qt::AlignVCenter, true},
        {"Roboto Condensed", 24, Qt::AlignHCenter | Qt::AlignVCenter, false},
        {"Roboto Condensed", 15.75, Qt::AlignLeft | Qt::AlignVCenter, true},
        {"DejaVu Sans", 14.25, Qt::AlignRight | Qt::AlignBottom, true},
        {"DejaVu Sans", 8.25, Qt::AlignLeft | Qt::AlignTop, false},
        {"Liberation Sans", 10, Qt::AlignHCenter | Qt::AlignVCenter, true},
        {"Comic Neue", 12, Qt::AlignLeft | Qt::AlignVCenter, false},
    };
    // A readout's values in turn, numbers with every sign, numbers with units, then texts
    // with letters, kerned pairs, markup and an ampersand, one wider than the label, and
    // nothing.
    // Values with their units as the window writes them, metric and imperial: the unit
    // shaped once while the number before it changes.
    const QString texts[] = {"85", "86", "1,45", "-12.5", "+3", "1:32,456", "-:--,---", "5234", "12 %",
                             "1,45 bar", "92 ºC", "190kPA", "191kPA", "28PSI", "95ºC", "203ºF", "17Te",
                             "AV Tee", "Pos 3 - 20", "<b>Ímola</b> & Co",
                             "A very long track name that overflows", "", "85"};
    for (const Look& look : looks) {
        ReadoutLabel readout;
        QLabel reference;
        Dress(readout, look);
        Dress(reference, look);
        for (const QString& text : texts) {
            SCOPED_TRACE(testing::Message() << look.family << " " << look.pointSize << " align "
                                            << int(look.alignment) << " text \"" << text.toStdString() << "\"");
            readout.setText(text);
            reference.setText(text);
            // A text wider than the label is drawn in a smaller size of the font.
            reference.setFont(readout.shownFont());
            EXPECT_EQ(Differences(readout, reference), 0);
        }
    }
}

TEST(ReadoutTextTest, ALabelLaysTextOutAgainAfterAFontChange) {
    const Look look{"Roboto Condensed", 10, Qt::AlignHCenter | Qt::AlignVCenter, true};
    for (const QString& text : {QStringLiteral("88"), QStringLiteral("88 bar"), QStringLiteral("A 88")}) {
        ReadoutLabel readout;
        QLabel reference;
        Dress(readout, look);
        Dress(reference, look);
        readout.setText(text);
        reference.setText(text);
        ASSERT_EQ(Differences(readout, reference), 0);
        QFont larger = readout.font();
        larger.setPointSize(18);
        readout.setFont(larger);
        reference.setFont(larger);
        EXPECT_EQ(Differences(readout, reference), 0) << text.toStdString();
    }
}

}  // namespace
}  // namespace telvane
