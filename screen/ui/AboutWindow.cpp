/*
 * Builds a fixed-size dialog from twip coordinates and keeps at most one visible per main window
 * when opened through ShowSingle. The constructor creates the children, which Qt deletes with the
 * dialog, and paintEvent draws the divider that no child widget provides. The twip scale is taken
 * from the main window and used again later, both for painting and for the optional dashboard
 * line, which is found by its object name.
 */
#include "screen/ui/AboutWindow.h"

#include "screen/ui/MainWindow.h"
#include "screen/ui/PictureBox.h"
#include "screen/ui/WebAddresses.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <utility>

namespace telvane {
namespace {

// Design coordinates in twips, 1440 to the inch, so 15 make one pixel at 96 dots per inch. They go
// through twips_ before use.
constexpr int kWidthTwips = 6150;
constexpr int kHeightTwips = 2595;
constexpr int kDividerLeft = 240;
constexpr int kDividerTop = 1800;
constexpr int kGreyLineRight = 5804;
constexpr int kWhiteLineRight = 5789;

QFont Font(const char* family, double pointSize) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(pointSize);
    return font;
}

// Works on a copy of the palette because a widget's own can only be replaced whole; WindowText is
// the role QLabel draws its text in.
void SetTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

}  // namespace

AboutWindow* AboutWindow::ShowSingle(MainWindow& mainWindow, const LanguageTexts& texts,
                                     WebPageShell shell) {
    // A window that is closing (hidden, waiting for deletion) no longer counts.
    for (AboutWindow* open : mainWindow.findChildren<AboutWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return open;
        }
    }
    // Reached only when no About window is visible; otherwise the given texts and shell go unused.
    // The parent and WA_DeleteOnClose own the new window, so a caller must not delete it or keep
    // the pointer past closing.
    auto* window = new AboutWindow(mainWindow, texts, std::move(shell));
    window->show();
    return window;
}

// CustomizeWindowHint drops the default title bar buttons, leaving just the hints listed. The size
// has to be fixed before the last statement, which centres the window by size().
AboutWindow::AboutWindow(MainWindow& mainWindow, const LanguageTexts& texts, WebPageShell shell)
    : QDialog(&mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      twips_(mainWindow.twips()),
      shell_(std::move(shell)) {
    setObjectName(QStringLiteral("About_rFactor_Telvane"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowIcon(QIcon(QStringLiteral(":/telvane/Icon.png")));
    setWindowTitle(QString::fromStdString(texts.AboutTitle));
    // The design's outer size becomes the client area: inside a real frame the bottom
    // of the OK button (2385) would otherwise be cut off.
    setFixedSize(twips_.toPixels(kWidthTwips, kHeightTwips));
    setFont(Font("MS Sans Serif", 8.25));

    auto* picture = new PictureBox(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPicture(QImage(QStringLiteral(":/telvane/AboutPicture.png")));
    picture->setGeometry(twips_.toPixels(120, 120, 1560, 765));
    picture->setCursor(Qt::WhatsThisCursor);
    // The shell is the member, not the constructor's parameter, which was moved from and is gone
    // by the time of a click.
    connect(picture, &PictureBox::clicked, this, [this] { OpenWebPage(kCommunityWebSite, shell_); });

    auto* title = new QLabel(QStringLiteral("rFactor Telvane V1 Norva"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setGeometry(twips_.toPixels(2040, 360, 3645, 480));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setFont(Font("Comic Sans MS", 15.75));
    SetTextColour(*title, QColor(0xC0, 0x40, 0x00));

    AddLabel("lblDescription", texts.AboutDescription, twips_.toPixels(330, 1080, 5445, 570));
    AddLabel("lblDisclaimer", texts.AboutCredit, twips_.toPixels(240, 2040, 3870, 225));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(twips_.toPixels(4320, 1920, 1500, 465));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Esc rejects, which closes the dialog just as OK does.

    move(mainWindow.centredTopLeft(size()));
}

// The first call grows the height from 2595 to 2895 twips and puts the label at 2535, slightly
// above the old bottom edge, ending at 2835. Later calls find that label and change only its text,
// so the window does not grow again.
void AboutWindow::setDashboardLine(const std::string& line) {
    constexpr int kLineHeight = 300;
    auto* label = findChild<QLabel*>(QStringLiteral("lblDashboard"));
    if (label == nullptr) {
        setFixedSize(twips_.toPixels(kWidthTwips, kHeightTwips + kLineHeight));
        AddLabel("lblDashboard", line, twips_.toPixels(240, kHeightTwips - 60, 5580, kLineHeight));
        label = findChild<QLabel*>(QStringLiteral("lblDashboard"));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Qt leaves a child hidden when it is added to a parent already on screen, so it needs its
        // own show().
        label->show();
    }
    label->setText(QString::fromStdString(line));
}

void AboutWindow::AddLabel(const char* name, const std::string& text, QRect where) {
    auto* label = new QLabel(QString::fromStdString(text), this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(where);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    SetTextColour(*label, Qt::black);
}

// The order matters: the white rectangle is two pixels high, since a QRect made from two points
// includes both corners, and the grey one then covers its upper row. The grey line also runs 15
// twips further right.
void AboutWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    const int left = twips_.toPixelsX(kDividerLeft);
    const int top = twips_.toPixelsY(kDividerTop);
    painter.fillRect(QRect(QPoint(left, top), QPoint(twips_.toPixelsX(kWhiteLineRight), top + 1)), Qt::white);
    painter.fillRect(QRect(QPoint(left, top), QPoint(twips_.toPixelsX(kGreyLineRight), top)), QColor(0x80, 0x80, 0x80));
}

}  // namespace telvane
