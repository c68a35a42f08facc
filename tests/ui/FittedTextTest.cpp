// Texts that shrink to fit their control: the size search, and the labels and indicator
// buttons that draw in the size it finds, refitted when the text, the font or the size
// changes.
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "screen/ui/FittedFont.h"
#include "screen/ui/FontSubstitutions.h"
#include "screen/ui/IndicatorButton.h"
#include "screen/ui/ReadoutLabel.h"

namespace telvane {
namespace {

// Point sizes are fractional here, so setPointSizeF is needed; setPointSize takes whole points.
QFont Points(double size) {
    QFont font("Arial");
    font.setPointSizeF(size);
    return font;
}

TEST(FittedFontTest, SearchesTheLargestSizeThatFits) {
    struct Case {
        const char* what;
        double room, gap;
        double widthPerPoint, widthBeyondPoints;  // the text's width: a * points + b
        double expected;                          // points
    };
    // Every case starts from 12 points. At 10 per point the text is 120 wide, so a room of 60
    // halves it to 6 points. In the retry case the width is 126, which gives 12 * 60 / 126 = 5.71
    // points, still 63.1 wide. Two steps of 0.97 bring it to 5.38 points and 59.8 wide, which
    // fits.
    const Case cases[] = {
        {"fits: the design size", 200, 0, 10, 0, 12},
        {"fits exactly: the design size", 120, 0, 10, 0, 12},
        {"fits exactly: the gap is only for a text that shrinks", 120, 6, 10, 0, 12},
        {"too wide: in proportion", 60, 0, 10, 0, 6},
        {"too wide: in proportion to the room less the gap", 66, 6, 10, 0, 6},
        {"too wide with a width that does not scale: retried smaller", 60, 0, 10, 6, 12.0 * 60 / 126 * 0.97 * 0.97},
        {"no room: one point", 0, 0, 10, 0, 1},
        {"a gap wider than the room: one point", 4, 6, 10, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stays empty if the measuring function is not called at all, which the ASSERT_TRUE below
        // catches before the value is read.
        std::optional<double> lastAsked;
        // The measuring function stands in for real font metrics, so the expected sizes follow
        // from arithmetic and not from the fonts installed.
        const QFont fitted = FittedFont(Points(12), c.room, c.gap, [&](const QFont& font) {
            lastAsked = font.pointSizeF();
            return c.widthPerPoint * font.pointSizeF() + c.widthBeyondPoints;
        });
        EXPECT_NEAR(fitted.pointSizeF(), c.expected, 1e-9);
        EXPECT_EQ(fitted.family(), "Arial");
        ASSERT_TRUE(lastAsked);
        EXPECT_DOUBLE_EQ(*lastAsked, fitted.pointSizeF()) << "the last font asked about is the one returned";
    }
}

// Columns of the image that differ from its top-left pixel, the background.
std::pair<int, int> InkColumns(const QImage& image) {
    // The top-left pixel must be free of ink, or the test would take the ink's colour for the
    // background. An image of one colour gives {width, -1}.
    const QRgb background = image.pixel(0, 0);
    int first = image.width(), last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) == background) continue;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    return {first, last};
}

class FittedTextTest : public ::testing::Test {
protected:
    // Runs before the test bodies build their fonts, so the substitutions are in place when those
    // are resolved.
    void SetUp() override { InstallFontSubstitutions(); }

    // Gives every widget the same height of 25 and black text on white, so only the width, the
    // font and the text decide the fit, and InkColumns finds a plain background.
    static void Prepare(QWidget& widget, int width, const QFont& font) {
        widget.setFont(font);
        widget.resize(width, 25);
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        widget.setPalette(palette);
    }

    // The advance is the width the text takes in layout, which can differ slightly from the
    // columns its ink covers.
    static double Advance(const QFont& font, const QString& text) {
        return QFontMetricsF(font).horizontalAdvance(text);
    }

    static QFont Bombardier() {
        QFont font("Bombardier");
        font.setPointSizeF(15.75);
        return font;
    }
};

const QString kLongCaption = QStringLiteral("rFactor NICHT GESTARTET");

TEST_F(FittedTextTest, ALabelKeepsItsFontForATextThatFitsAndShrinksJustEnoughForOneThatDoesNot) {
    ReadoutLabel label;
    Prepare(label, 120, Bombardier());
    label.setText("Wasser");
    // A precondition on the font in use: if the text did not fit at full size, the next check
    // would prove nothing.
    ASSERT_LE(Advance(label.font(), "Wasser"), 120);
    EXPECT_EQ(label.shownFont(), label.font());

    label.setText(kLongCaption);
    ASSERT_GT(Advance(label.font(), kLongCaption), 120);
    const QFont shown = label.shownFont();
    // The blank is measured in the label's own font, not in the shrunk one, so the room does not
    // depend on the result.
    const double room = 120 - Advance(label.font(), " ");
    EXPECT_LE(Advance(shown, kLongCaption), room) << "a blank's width is left free beside a shrunk text";
    QFont larger = shown;
    // Dividing by 0.9 gives a size about 11 percent larger. That size must overflow, which bounds
    // how far the search may undershoot.
    larger.setPointSizeF(shown.pointSizeF() / 0.9);
    EXPECT_GT(Advance(larger, kLongCaption), room) << "shrunk by more than a tenth beyond the need";
}

TEST_F(FittedTextTest, ALabelDrawsTheWholeTextInsideItself) {
    ReadoutLabel label;
    Prepare(label, 120, Bombardier());
    label.setAlignment(Qt::AlignCenter);
    label.setText(kLongCaption);
    const auto [first, last] = InkColumns(label.grab().toImage());

    // The same text in the shown font with room to spare: the ink it makes when nothing cuts it.
    ReadoutLabel wide;
    // Takes the size the narrow label settled on as its own font. At 600 pixels there is room to
    // draw the text uncut.
    Prepare(wide, 600, label.shownFont());
    wide.setAlignment(Qt::AlignCenter);
    wide.setText(kLongCaption);
    const auto [wideFirst, wideLast] = InkColumns(wide.grab().toImage());

    // Compares the extent of the ink and not its position, because the two labels centre the text
    // in different widths. One pixel is allowed for rounding.
    EXPECT_NEAR(last - first, wideLast - wideFirst, 1) << "the text is cut";
}

TEST_F(FittedTextTest, ALabelRefitsWhenItsSizeOrFontChanges) {
    ReadoutLabel label;
    Prepare(label, 120, Bombardier());
    label.setText(kLongCaption);
    // The text must start out shrunk, or the widening below would show no refit.
    ASSERT_NE(label.shownFont(), label.font());

    // No setText follows, so the resize alone has to bring the full size back.
    label.resize(400, 25);
    EXPECT_EQ(label.shownFont(), label.font()) << "room enough after widening";

    // 40 points is more than twice the size that just fitted in 400 pixels, so setFont alone must
    // trigger another search.
    QFont large = Bombardier();
    large.setPointSizeF(40);
    label.setFont(large);
    EXPECT_LT(label.shownFont().pointSizeF(), 40);
    EXPECT_LE(Advance(label.shownFont(), kLongCaption), 400);
}

TEST_F(FittedTextTest, AnIndicatorButtonFitsItsCaptionInsideItsBevel) {
    QFont arial("Arial");
    arial.setPointSizeF(9.75);
    arial.setBold(true);
    IndicatorButton button;
    Prepare(button, 81, arial);
    // Asks the style for the width inside the bevel. It is worked out on each call, so it follows
    // the button's present size and style.
    const auto room = [&] {
        QStyleOptionButton option;
        option.initFrom(&button);
        return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
    };

    button.setText("ABS");
    EXPECT_EQ(button.shownFont(), button.font());

    button.setText("VERBINDUNGSAUFBAU");
    // Makes sure the caption really is too wide at full size before the shrunk font is judged.
    ASSERT_GT(Advance(button.font(), button.text()), room());
    EXPECT_LE(Advance(button.shownFont(), button.text()), room());
    EXPECT_LT(button.shownFont().pointSizeF(), 9.75);

    // Widening has to restore the full size without a new caption.
    button.resize(400, 25);
    EXPECT_EQ(button.shownFont(), button.font());
}

}  // namespace
}  // namespace telvane
