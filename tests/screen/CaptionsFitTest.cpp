// Every caption and status text of every language fits inside its own control, measured
// in the font the control draws it in, with the fonts that stand in for the design fonts
// here, at the smallest, a smaller, the design and the largest size of the window and
// maximised: a text too long for the design font is drawn smaller, and a text that fits
// keeps the design font. The connection notices are ConnectionTextsFitTest's.
#include "tests/support/AppFixture.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStyleOptionButton>

#include <functional>
#include <utility>
#include <vector>

#include "screen/readings/NumberFormat.h"
#include "screen/ui/FontSubstitutions.h"
#include "screen/ui/IndicatorButton.h"
#include "screen/ui/LanguageTable.h"
#include "screen/ui/ReadoutLabel.h"
#include "screen/ui/WindowSurface.h"

namespace telvane::testing {
namespace {

// The captions the language applier writes, as it left them.
constexpr Ctl kCaptions[] = {Ctl::Label31,    Ctl::Label29,    Ctl::Label33,    Ctl::Label19,
                             Ctl::Label20,    Ctl::Command1_1, Ctl::Command1_2, Ctl::Command1_4,
                             Ctl::Command1_5, Ctl::Command1_6, Ctl::Command1_7, Ctl::Label1};

// An hour's lap: the widest lap time a line shows.
constexpr float kLongestLap = 3599.999f;

// The texts the procedures write later, each into its control.
std::vector<std::pair<Ctl, std::string>> StatusTexts(const LanguageTexts& t) {
    const std::string lap = FormatLapTime(kLongestLap, ',');
    return {{Ctl::Label1, t.TextRunning},         {Ctl::Label1, t.TextNotRunning},
            {Ctl::Label1, t.TextConnectionLost},  {Ctl::Label15, t.TextListening},
            {Ctl::Label15, t.TextConnecting},     {Ctl::Label15, t.TextConnected},
            {Ctl::Label15, t.TextNone},           {Ctl::Label22, t.TextBest + ": " + lap},
            {Ctl::Label23, t.TextLast + ": " + lap}, {Ctl::Command1_4, t.ButtonTcLow},
            {Ctl::Command1_4, t.ButtonTcHigh},    {Ctl::Command1_5, t.ButtonAbsLow},
            {Ctl::Command1_5, t.ButtonAbsHigh}};
}

class CaptionsFitTest : public AppFixture {
protected:
    void SetUp() override {
        InstallFontSubstitutions();
        ASSERT_TRUE(Start());
    }

    QWidget* Widget(Ctl control) const { return dynamic_cast<WindowSurface&>(app->surface()).widget(control); }

    // The control's text in the font it is drawn in, against the room the control has:
    // a label's contents, a button's face inside its bevel. The width is the text's
    // advance; the height, the ink of its glyphs.
    void ExpectFits(Ctl control) const {
        QWidget* widget = Widget(control);
        QFont shown;
        QString text;
        QRectF room;
        double gapWhenShrunk = 0;  // a label's shrunk text stays a blank away from the next control
        std::function<double(const QFont&)> width;
        if (auto* label = qobject_cast<ReadoutLabel*>(widget)) {
            shown = label->shownFont();
            text = label->text();
            room = label->contentsRect();
            gapWhenShrunk = QFontMetricsF(label->font()).horizontalAdvance(QLatin1Char(' '));
            width = [&](const QFont& font) { return QFontMetricsF(font).horizontalAdvance(text); };
        } else {
            auto* button = qobject_cast<IndicatorButton*>(widget);
            ASSERT_NE(button, nullptr);
            shown = button->shownFont();
            text = button->text();
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = text;
            room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            width = [&](const QFont& font) {
                return QFontMetricsF(font).size(Qt::TextShowMnemonic | Qt::TextSingleLine, text).width();
            };
        }
        SCOPED_TRACE(widget->objectName().toStdString() + " \"" + text.toStdString() + "\"");
        ASSERT_FALSE(text.isEmpty());
        EXPECT_LE(width(shown), room.width()) << "at " << shown.pointSizeF() << " pt";
        EXPECT_LE(QFontMetricsF(shown).tightBoundingRect(text).height(), room.height());
        if (width(widget->font()) <= room.width()) {
            EXPECT_EQ(shown, widget->font()) << "a text that fits keeps the design font";
        } else {
            EXPECT_LT(shown.pointSizeF(), widget->font().pointSizeF());
            EXPECT_LE(width(shown), room.width() - gapWhenShrunk);
        }
    }

    void ExpectEveryLanguageFits() {
        for (const LanguageItem& language : LanguageItems()) {
            const std::string_view name = language.storedValue;
            SCOPED_TRACE(name);
            Click(language.item);
            for (Ctl control : kCaptions) ExpectFits(control);
            for (const auto& [control, text] : StatusTexts(*FindLanguage(name))) {
                app->surface().setText(control, text);
                ExpectFits(control);
            }
        }
    }

    void ResizeTo(QSize outer) {
        app->mainWindow().resize(outer);
        QApplication::processEvents();
    }
};

TEST_F(CaptionsFitTest, AtTheDesignSize) { ExpectEveryLanguageFits(); }

TEST_F(CaptionsFitTest, AtTheSmallestSize) {
    ResizeTo(QSize(1, 1));
    ASSERT_EQ(app->mainWindow().size(), app->mainWindow().minimumSize());
    ExpectEveryLanguageFits();
}

TEST_F(CaptionsFitTest, AtFourFifthsOfTheDesignSize) {
    const QSize design = app->mainWindow().size();
    ResizeTo(QSize(design.width() * 4 / 5, design.height()));
    ASSERT_LT(app->mainWindow().height(), design.height());
    ExpectEveryLanguageFits();
}

TEST_F(CaptionsFitTest, AtTheLargestSizeTheScreenAllows) {
    const QSize design = app->mainWindow().size();
    ResizeTo(design * 3);
    ASSERT_GT(app->mainWindow().width(), design.width());
    ExpectEveryLanguageFits();
}

TEST_F(CaptionsFitTest, Maximised) {
    app->mainWindow().showMaximized();
    QApplication::processEvents();
    ExpectEveryLanguageFits();
}

}  // namespace
}  // namespace telvane::testing
