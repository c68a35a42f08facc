// The main window as drawn: every control at its design place at 96 DPI, with its
// colours, fonts, alignment, border, stacking and initial state.
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "screen/ui/BarWidget.h"
#include "screen/ui/FontSubstitutions.h"
#include "screen/ui/MainWindow.h"
#include "screen/ui/PictureBox.h"

namespace telvane {
namespace {

struct Placed {
    const char* name;
    int left, top, width, height;  // twips
};

// Every control of the window, as the window definition gives it.
constexpr Placed kDesign[] = {
    {"Image2", 0, 0, 9720, 7560},       {"Image1", 5040, 1320, 2775, 4755},  {"Picture1", 360, 120, 945, 885},
    {"Label1", 4560, 120, 3615, 375},   {"Label2", 3480, 1920, 615, 375},    {"Label3", 4080, 1920, 615, 375},
    {"Label4", 4680, 1920, 615, 375},   {"Label5", 7560, 1920, 615, 375},    {"Label6", 8160, 1920, 615, 375},
    {"Label7", 8760, 1920, 615, 375},   {"Label8", 3360, 4560, 615, 375},    {"Label9", 3960, 4560, 615, 375},
    {"Label10", 4560, 4560, 615, 375},  {"Label11", 7680, 4560, 615, 375},   {"Label12", 8280, 4560, 615, 375},
    {"Label13", 8880, 4560, 615, 375},  {"Label14", 6120, 3840, 675, 540},   {"Label15", 240, 960, 2415, 375},
    {"Label16", 5890, 5520, 1095, 375}, {"Label17", 4320, 3600, 615, 375},   {"Label18", 7920, 3600, 615, 375},
    {"Label19", 4200, 3240, 855, 375},  {"Label20", 7800, 3240, 855, 375},   {"Label22", 120, 6360, 3855, 375},
    {"Label23", 120, 6720, 3855, 375},  {"Label24", 3840, 2280, 1095, 375},  {"Label25", 7920, 2280, 1095, 375},
    {"Label26", 3720, 4920, 1095, 375}, {"Label27", 8040, 4920, 1095, 375},  {"Label28", 4560, 600, 3615, 375},
    {"Label29", 120, 4920, 975, 375},   {"Label30", 3120, 960, 6495, 375},   {"Label31", 120, 6000, 2055, 375},
    {"Label32", 1080, 4920, 735, 375},  {"Label33", 120, 5280, 2655, 375},   {"Label34", 2760, 5280, 855, 375},
    {"Label35", 1440, 1560, 615, 375},  {"Label36", 840, 1560, 615, 375},    {"Label37", 3960, 1560, 855, 375},
    {"Label38", 8040, 1560, 855, 375},  {"Label39", 3840, 4200, 855, 375},   {"Label40", 8160, 4200, 855, 375},
    {"Label41", 8160, 600, 1455, 375},  {"Label42", 3120, 600, 1455, 375},   {"Label43", 3840, 2640, 1095, 375},
    {"Label44", 7920, 2640, 1095, 375}, {"Label45", 3720, 5280, 1095, 375},  {"Label46", 8040, 5280, 1095, 375},
    {"Command1_1", 0, 7560, 1335, 375}, {"Command1_2", 1320, 7560, 975, 375}, {"Command1_3", 2280, 7560, 2775, 375},
    {"Command1_4", 5040, 7560, 1215, 375}, {"Command1_5", 6240, 7560, 1215, 375},
    {"Command1_6", 7440, 7560, 1335, 375}, {"Command1_7", 8760, 7560, 975, 375},
    {"ProgressBar1", 1560, 2040, 375, 2535}, {"ProgressBar2", 960, 2040, 375, 2535},
    {"ProgressBar3", 4680, 6840, 3495, 735}, {"ProgressBar4", 4680, 6120, 3495, 735},
    {"Shape1", 5400, 1920, 375, 735},   {"Shape2", 7080, 1920, 375, 735},    {"Shape3", 5280, 4560, 375, 735},
    {"Shape4", 7200, 4560, 375, 735},
    {"ConnectionNotice", 3120, 600, 6495, 735},
};

int Px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallFontSubstitutions(); }

    QWidget* control(const char* name) const { return window.clientArea()->findChild<QWidget*>(name); }

    MainWindow window;
};

TEST_F(MainWindowTest, WindowIdentityAndDesignClientArea) {
    ASSERT_DOUBLE_EQ(window.twips().perPixelX(), 15.0) << "tests expect a 96 DPI screen";
    EXPECT_EQ(window.objectName(), "rFactor_Telvane_Form");
    EXPECT_EQ(window.windowTitle(), "rFactor Telvane");
    EXPECT_EQ(window.clientArea()->size(), QSize(648, 529));
    EXPECT_EQ(window.height(), 529 + window.menuBar()->height());
}

TEST_F(MainWindowTest, EveryControlAtItsDesignGeometry) {
    for (const Placed& p : kDesign) {
        SCOPED_TRACE(p.name);
        QWidget* widget = control(p.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), QRect(Px(p.left), Px(p.top), Px(p.width), Px(p.height)));
    }
    // Nothing else sits on the client area.
    EXPECT_EQ(window.clientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), std::size(kDesign));
}

TEST_F(MainWindowTest, AccessorsReturnTheNamedControls) {
    for (int n = 1; n <= 46; ++n) {
        if (n == 21) {
            EXPECT_EQ(window.label(21), nullptr);
            continue;
        }
        ASSERT_NE(window.label(n), nullptr) << n;
        EXPECT_EQ(window.label(n)->objectName(), QStringLiteral("Label%1").arg(n));
    }
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(window.command1(n)->objectName(), QStringLiteral("Command1_%1").arg(n));
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(window.progressBar(n)->objectName(), QStringLiteral("ProgressBar%1").arg(n));
        EXPECT_EQ(window.shape(n)->objectName(), QStringLiteral("Shape%1").arg(n));
    }
    EXPECT_EQ(window.image1()->objectName(), "Image1");
    EXPECT_EQ(window.image2()->objectName(), "Image2");
    EXPECT_EQ(window.picture1()->objectName(), "Picture1");
    for (int outside : {-1, 0, 47, 1000}) EXPECT_EQ(window.label(outside), nullptr);
    EXPECT_EQ(window.command1(8), nullptr);
    EXPECT_EQ(window.progressBar(5), nullptr);
    EXPECT_EQ(window.shape(0), nullptr);
}

TEST_F(MainWindowTest, ValueBoxesAreBorderedCentredAndCold) {
    const QColor systemText = QGuiApplication::palette().color(QPalette::WindowText);
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18, 24, 25, 26, 27, 43, 44, 45, 46}) {
        SCOPED_TRACE(n);
        QLabel* box = window.label(n);
        EXPECT_EQ(box->frameShape(), QFrame::Box);
        EXPECT_EQ(box->lineWidth(), 1);
        EXPECT_TRUE(box->autoFillBackground());
        EXPECT_EQ(box->palette().color(QPalette::Window), QColor(0x00, 0xC0, 0xC0));
        EXPECT_EQ(box->palette().color(QPalette::WindowText), systemText);
        EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_EQ(box->font().family(), "Bombardier");
        EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 15.75);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
    }
}

TEST_F(MainWindowTest, ReadoutsAreTransparentWithTheirColoursAndAlignment) {
    struct Readout {
        int number;
        QRgb colour;
        Qt::Alignment align;
    };
    const Readout readouts[] = {
        {1, 0x808080, Qt::AlignHCenter},  {15, 0xE0E0E0, Qt::AlignHCenter}, {30, 0xE0E0E0, Qt::AlignHCenter},
        {28, 0xFFFFFF, Qt::AlignHCenter}, {41, 0xFFE0C0, Qt::AlignHCenter}, {42, 0xFFE0C0, Qt::AlignHCenter},
        {36, 0xFFFFFF, Qt::AlignHCenter}, {35, 0xFFFFFF, Qt::AlignHCenter}, {37, 0xFFE0C0, Qt::AlignHCenter},
        {38, 0xFFE0C0, Qt::AlignHCenter}, {39, 0xFFE0C0, Qt::AlignHCenter}, {40, 0xFFE0C0, Qt::AlignHCenter},
        {19, 0x808080, Qt::AlignHCenter}, {20, 0x808080, Qt::AlignHCenter}, {14, 0xFFFFFF, Qt::AlignHCenter},
        {16, 0xFFFFFF, Qt::AlignHCenter}, {29, 0x808080, Qt::AlignLeft},    {32, 0xE0E0E0, Qt::AlignLeft},
        {33, 0x808080, Qt::AlignLeft},    {34, 0xE0E0E0, Qt::AlignLeft},    {31, 0x808080, Qt::AlignLeft},
        {22, 0xFFFFFF, Qt::AlignLeft},    {23, 0xFFFFFF, Qt::AlignLeft},
    };
    for (const Readout& r : readouts) {
        SCOPED_TRACE(r.number);
        QLabel* label = window.label(r.number);
        EXPECT_FALSE(label->autoFillBackground());
        EXPECT_EQ(label->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(r.colour));
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, r.align);
        EXPECT_TRUE(label->text().isEmpty());
        if (r.number != 1 && r.number != 14) {
            EXPECT_EQ(label->font().family(), "Bombardier");
            EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 15.75);
        }
    }
    EXPECT_EQ(window.label(1)->font().family(), "Tahoma");
    EXPECT_DOUBLE_EQ(window.label(1)->font().pointSizeF(), 14.25);
    EXPECT_TRUE(window.label(1)->font().bold());
    EXPECT_EQ(window.label(14)->font().family(), "Bombardier");
    EXPECT_DOUBLE_EQ(window.label(14)->font().pointSizeF(), 24);
}

TEST_F(MainWindowTest, IndicatorButtonsStartGreyedAndIgnoreFocusAndClicks) {
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        QPushButton* button = window.command1(n);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(button->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_EQ(button->font().family(), "Arial");
        EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 9.75);
        EXPECT_TRUE(button->font().bold());
    }
}

TEST_F(MainWindowTest, BarsAsDesigned) {
    const QPalette system = QGuiApplication::palette();
    struct Bar {
        int number;
        Qt::Orientation orientation;
        double maximum;
        QColor bar, textBackground;
        const char* family;
        double size;
    };
    const Bar bars[] = {
        {1, Qt::Vertical, 100, system.color(QPalette::Highlight), system.color(QPalette::Button), "MS Sans Serif", 8.25},
        {2, Qt::Vertical, 100, QColor(0xFF, 0x80, 0x00), system.color(QPalette::Button), "MS Sans Serif", 8.25},
        {3, Qt::Horizontal, 10000, QColor(0xC0, 0x00, 0x00), Qt::black, "Bombardier", 15.75},
        {4, Qt::Horizontal, 10000, QColor(0x00, 0x80, 0x80), Qt::black, "Bombardier", 15.75},
    };
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.number);
        BarWidget* bar = window.progressBar(b.number);
        EXPECT_EQ(bar->orientation(), b.orientation);
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), b.maximum);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(bar->barColor(), b.bar);
        EXPECT_EQ(bar->backgroundColor(), QColor(Qt::black));
        EXPECT_EQ(bar->textBackgroundColor(), b.textBackground);
        EXPECT_EQ(bar->textColor(), QColor(Qt::white));
        EXPECT_EQ(bar->font().family(), b.family);
        EXPECT_DOUBLE_EQ(bar->font().pointSizeF(), b.size);
    }
}

TEST_F(MainWindowTest, MarksAreHiddenRedRectangles) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(window.shape(n)->isHidden());
        EXPECT_TRUE(window.shape(n)->autoFillBackground());
        EXPECT_EQ(window.shape(n)->palette().color(QPalette::Window), QColor(0xC0, 0x00, 0x00));
    }
}

TEST_F(MainWindowTest, ConnectionNoticeIsHiddenWhiteOnRedOverTheTrackAndVehicleLines) {
    QLabel* notice = window.connectionNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isHidden());
    EXPECT_TRUE(notice->wordWrap());
    EXPECT_EQ(notice->textFormat(), Qt::PlainText);
    EXPECT_EQ(notice->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(notice->autoFillBackground());
    EXPECT_EQ(notice->palette().color(QPalette::Window), QColor(0xA0, 0x00, 0x00));
    EXPECT_EQ(notice->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(notice->font().family(), "Arial");
    EXPECT_DOUBLE_EQ(notice->font().pointSizeF(), 9.75);
    EXPECT_TRUE(notice->font().bold());
    // It covers the lines it stands for while it shows, and lies over them.
    for (int covered : {28, 30, 41, 42}) {
        EXPECT_TRUE(notice->geometry().contains(window.label(covered)->geometry())) << covered;
    }
    EXPECT_EQ(window.clientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).back(), notice);
}

TEST_F(MainWindowTest, BackgroundPictureAndCarLieBehindEverything) {
    const QList<QWidget*> stack = window.clientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);  // bottom first
    ASSERT_GE(stack.size(), 2);
    EXPECT_EQ(stack[0], window.image2());
    EXPECT_EQ(stack[1], window.image1());
    EXPECT_TRUE(window.image2()->picture().isNull());
    EXPECT_EQ(window.picture1()->cursor().shape(), Qt::WhatsThisCursor);
}

TEST_F(MainWindowTest, BackgroundColourIsReadAsBgr) {
    window.setBackgroundColor(0x00332211);  // blue 0x33, green 0x22, red 0x11
    const QColor expected(0x11, 0x22, 0x33);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(window.progressBar(n)->backgroundColor(), expected);
        EXPECT_EQ(window.progressBar(n)->textBackgroundColor(), expected);
    }
    // An empty spot of the client area, left of the pedal bars.
    EXPECT_EQ(window.clientArea()->grab().toImage().pixelColor(20, 200), expected);
}

TEST_F(MainWindowTest, Picture1ClickAndCloseAreSignalled) {
    int clicked = 0, closing = 0;
    QObject::connect(&window, &MainWindow::picture1Clicked, [&] { ++clicked; });
    QObject::connect(&window, &MainWindow::closeRequested, [&] { ++closing; });
    const QPointF inside(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, inside, inside, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, inside, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window.picture1(), &press);
    QApplication::sendEvent(window.picture1(), &release);
    EXPECT_EQ(clicked, 1);

    const QPointF outside(-5, 10);
    QMouseEvent releaseOutside(QEvent::MouseButtonRelease, outside, outside, Qt::LeftButton, Qt::NoButton,
                               Qt::NoModifier);
    QApplication::sendEvent(window.picture1(), &press);
    QApplication::sendEvent(window.picture1(), &releaseOutside);
    EXPECT_EQ(clicked, 1) << "a press dragged off the picture is no click";

    window.show();
    window.close();
    EXPECT_EQ(closing, 1);
}

TEST_F(MainWindowTest, PositionInTwipsAndDialogCentring) {
    window.moveToTwips({1500, 750});
    EXPECT_EQ(window.pos(), QPoint(100, 50));
    EXPECT_EQ(window.leftTwips(), 1500);
    EXPECT_EQ(window.topTwips(), 750);
    // Client 648 x 529 px: centre (324, 264.5) from the window's top-left corner.
    EXPECT_EQ(window.centredTopLeft(QSize(300, 200)), QPoint(100 + 324 - 150, 50 + 165));
}

TEST_F(MainWindowTest, StartPositionIsCheckedAgainstTheDesktop) {
    // The offscreen desktop is one screen of 800 x 800 px, 12000 x 12000 twips.
    struct Case {
        TwipsPosition saved, expected;
    };
    const Case cases[] = {
        {{-50000, 0}, {0, 0}},
        {{1500, 1500}, {1500, 1500}},
        {{12000 - 9720 + 15, 0}, {0, 0}},  // right edge one pixel beyond the desktop
        {{0, 12000}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.left);
        EXPECT_EQ(window.checkedStartPosition(c.saved), c.expected);
    }
}

TEST(FontSubstitutionTest, DesignFacesResolveToInstalledStandIns) {
    InstallFontSubstitutions();
    InstallFontSubstitutions();  // a second call changes nothing
    const std::pair<const char*, const char*> faces[] = {
        {"Bombardier", "Roboto Condensed"}, {"Arial", "Liberation Sans"}, {"Tahoma", "DejaVu Sans"},
        {"MS Sans Serif", "DejaVu Sans"},   {"Comic Sans MS", "Comic Neue"},
    };
    for (const auto& [design, installed] : faces) {
        SCOPED_TRACE(design);
        EXPECT_EQ(QFontInfo(QFont(design)).family(), installed);
        const QStringList substitutes = QFont::substitutes(design);
        EXPECT_EQ(std::count_if(substitutes.begin(), substitutes.end(),
                                [&](const QString& s) { return s.compare(installed, Qt::CaseInsensitive) == 0; }),
                  1);
    }
}

}  // namespace
}  // namespace telvane
