#include "screen/ui/StrategyWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "screen/ui/AccessKeys.h"
#include "screen/ui/OnScreenKeeper.h"
#include "screen/ui/ScreenAreas.h"
#include "screen/ui/StaleLook.h"
#include "screen/ui/WindowPlacement.h"

namespace telvane {
namespace {

const QColor kAhead(0x20, 0xB0, 0x40);
const QColor kBehind(0xD0, 0x20, 0x20);
constexpr int kBarHeight = 18;

}  // namespace

StrategyWindow::StrategyWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Estrategia"));
    auto* grid = new QGridLayout(this);
    for (int row = 0; row < 4; ++row) {
        captions_[row] = new QLabel(this);
        values_[row] = new QLabel(this);
        captions_[row]->setTextFormat(Qt::PlainText);
        values_[row]->setTextFormat(Qt::PlainText);
        values_[row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont big = values_[row]->font();
        big.setPointSizeF(big.pointSizeF() * 1.6);
        big.setBold(true);
        values_[row]->setFont(big);
        grid->addWidget(captions_[row], row, 0);
        grid->addWidget(values_[row], row, 1);
    }
    grid->setRowMinimumHeight(4, kBarHeight + 8);
    settingsButton_ = new QPushButton(this);
    settingsButton_->setObjectName(QStringLiteral("EstrategiaOpcions"));
    connect(settingsButton_, &QPushButton::clicked, this, &StrategyWindow::settingsClicked);
    grid->addWidget(settingsButton_, 5, 0, 1, 2, Qt::AlignRight);
    grid->setColumnStretch(0, 1);
    setMinimumWidth(320);
    new OnScreenKeeper(*this);  // owned by the window
}

void StrategyWindow::setStale(bool stale) {
    if (stale == stale_) return;
    stale_ = stale;
    for (int row = 0; row < 4; ++row) {
        ShowStale(*captions_[row], stale);
        ShowStale(*values_[row], stale);
    }
    update();  // the bar
}

void StrategyWindow::openBeside(const QWidget& owner) {
    if (!placed_) {
        placed_ = true;
        moveBeside(owner);
    }
    show();
    raise();
    activateWindow();
}

// Before the first show: the window takes its layout's size now, and its frame is taken
// to be as wide as the owner's, which the same window manager decorates.
void StrategyWindow::moveBeside(const QWidget& owner) {
    adjustSize();
    const QRect ownerFrame = owner.frameGeometry();
    const QRect ownerInner = owner.geometry();
    const QMargins frame(ownerInner.left() - ownerFrame.left(), ownerInner.top() - ownerFrame.top(),
                         ownerFrame.right() - ownerInner.right(), ownerFrame.bottom() - ownerInner.bottom());
    const QSize outer = size().grownBy(frame);
    const ScreenRect place = PlaceBeside(ToScreenRect(ownerFrame), outer.width(), outer.height(), AvailableAreas());
    move(static_cast<int>(place.left), static_cast<int>(place.top));  // a top-level's pos() is its frame's
}

void StrategyWindow::setLines(const StrategyLines& lines) {
    if (lines == shown_) return;
    shown_ = lines;
    setWindowTitle(QString::fromStdString(lines.title));
    const StrategyLine* rows[] = {&lines.fuelPerLap, &lines.lapsOfFuel, &lines.fuelToAdd, &lines.delta};
    for (int row = 0; row < 4; ++row) {
        captions_[row]->setText(QString::fromStdString(rows[row]->caption));
        values_[row]->setText(QString::fromStdString(rows[row]->value));
    }
    const double seconds = lines.deltaSeconds.value_or(0);
    deltaFill_ = std::min(std::fabs(seconds) / kDeltaBarSeconds, 1.0);
    deltaAhead_ = seconds < 0;
    QPalette palette = values_[3]->palette();
    palette.setColor(QPalette::WindowText, !lines.deltaSeconds ? this->palette().color(QPalette::WindowText)
                                           : deltaAhead_       ? kAhead
                                                               : kBehind);
    values_[3]->setPalette(palette);
    update();
}

void StrategyWindow::setSettingsCaption(const std::string& caption) {
    if (caption == settingsCaption_) return;
    settingsCaption_ = caption;
    settingsButton_->setText(QString::fromStdString(WithAccessKeys(std::span(&caption, 1)).front()));
}

// The bar grows from its middle: to the left while ahead, to the right behind.
QRect StrategyWindow::deltaBarRect() const {
    const QRect row = values_[3]->geometry().united(captions_[3]->geometry());
    return QRect(row.left(), row.bottom() + 6, row.width(), kBarHeight);
}

void StrategyWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    if (stale_) painter.setOpacity(kStaleOpacity);
    const QRect bar = deltaBarRect();
    painter.fillRect(bar, palette().color(QPalette::Mid));
    const int half = bar.width() / 2;
    const int length = static_cast<int>(std::lround(deltaFill_ * half));
    const QRect fill = deltaAhead_ ? QRect(bar.left() + half - length, bar.top(), length, bar.height())
                                   : QRect(bar.left() + half, bar.top(), length, bar.height());
    painter.fillRect(fill, deltaAhead_ ? kAhead : kBehind);
    painter.fillRect(QRect(bar.left() + half, bar.top(), 1, bar.height()), palette().color(QPalette::WindowText));
}

}  // namespace telvane
