#include "screen/ui/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <cmath>

#include "screen/ui/AccessKeys.h"
#include "screen/ui/BarWidget.h"
#include "screen/ui/IndicatorButton.h"
#include "screen/ui/MainWindowDesign.h"
#include "screen/ui/MenuBarStyle.h"
#include "screen/ui/OnScreenKeeper.h"
#include "screen/ui/PictureBox.h"
#include "screen/ui/ReadoutLabel.h"
#include "screen/ui/ScreenAreas.h"
#include "screen/ui/StaleLook.h"

namespace telvane {

// The client area: plain background colour under every control.
class ClientArea final : public QWidget {
public:
    explicit ClientArea(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    void setBackground(const QColor& colour) {
        if (colour == background_) return;
        background_ = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), background_); }

private:
    QColor background_{Qt::black};
};

namespace {
// A proportion correction may be answered by one more correction once the toolkit has
// rounded the size; anything deeper would be a loop.
constexpr int kMaxNestedResizes = 2;

// Pixels between the connection notice's edge and its text.
constexpr int kConnectionNoticeMargin = 2;

QColor ToQColor(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

QColor FromBgr(std::int32_t bgr) {
    const auto value = static_cast<std::uint32_t>(bgr);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QFont DesignFont(const FontDesign& design) {
    QFont font(QString::fromUtf8(design.family));
    font.setPointSizeF(design.pointSize);
    font.setBold(design.bold);
    return font;
}

QRect ToPixels(const TwipsScale& twips, const TwipsBox& box) {
    return twips.toPixels(box.left, box.top, box.width, box.height);
}

template <typename Array>
typename Array::value_type At(const Array& controls, int number) {
    return number >= 0 && static_cast<std::size_t>(number) < controls.size() ? controls[number] : nullptr;
}
}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("rFactor_Telvane_Form");
    setWindowTitle("rFactor Telvane");
    setWindowIcon(QIcon(":/telvane/Icon.png"));
    client_ = new ClientArea(this);
    client_->setObjectName("ClientArea");
    client_->setFont(DesignFont(kDefaultFont));
    setCentralWidget(client_);
    buildControls();
    buildMenus();
    resizeClientTo(twips().toPixels(kDesignClientWidth, kDesignClientHeight));
    onScreenKeeper_ = new OnScreenKeeper(*this);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls() {
    const TwipsScale tw = twips();
    const QPalette system = QGuiApplication::palette();

    // Created first, so they lie behind everything else: the background, then the car.
    image2_ = new PictureBox(client_);
    image2_->setObjectName("Image2");
    image2_->setGeometry(ToPixels(tw, kImage2Box));
    image1_ = new PictureBox(client_);
    image1_->setObjectName("Image1");
    image1_->setGeometry(ToPixels(tw, kImage1Box));
    if (const auto car = PictureFile::Read(":/telvane/DefaultCar.png")) image1_->setPicture(*car);
    picture1_ = new PictureBox(client_);
    picture1_->setObjectName("Picture1");
    picture1_->setGeometry(ToPixels(tw, kPicture1Box));
    if (const auto logo = PictureFile::Read(":/telvane/Logo.png")) picture1_->setPicture(*logo);
    picture1_->setCursor(Qt::WhatsThisCursor);
    connect(picture1_, &PictureBox::clicked, this, &MainWindow::picture1Clicked);
    collection_ = {{image2_, false}, {image1_, false}, {picture1_, false}};

    for (const LabelDesign& design : MainLabels()) {
        auto* label = new ReadoutLabel(client_);
        label->setObjectName(QStringLiteral("Label%1").arg(design.number));
        label->setGeometry(ToPixels(tw, design.box));
        label->setFont(DesignFont(design.font));
        label->setAlignment((design.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        QPalette palette = label->palette();
        if (design.valueBox) {
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setLineWidth(1);
            label->setAutoFillBackground(true);
            palette.setColor(QPalette::Window, ToQColor(kColdColor));
            palette.setColor(QPalette::WindowText, system.color(QPalette::WindowText));
        } else {
            palette.setColor(QPalette::WindowText, ToQColor(*design.text));
        }
        label->setPalette(palette);
        labels_[design.number] = label;
        collection_.push_back({label, true});
    }

    for (const ButtonDesign& design : MainButtons()) {
        auto* button = new IndicatorButton(client_);
        button->setObjectName(QStringLiteral("Command1_%1").arg(design.index));
        button->setGeometry(ToPixels(tw, design.box));
        button->setFont(DesignFont(kButtonFont));
        button->setEnabled(false);
        buttons_[design.index] = button;
        collection_.push_back({button, true});
    }

    for (const BarDesign& design : MainBars()) {
        auto* bar = new BarWidget(design.vertical ? Qt::Vertical : Qt::Horizontal, client_);
        bar->setObjectName(QStringLiteral("ProgressBar%1").arg(design.number));
        bar->setGeometry(ToPixels(tw, design.box));
        bar->setFont(DesignFont(design.font));
        bar->setMinimum(0);
        bar->setMaximum(design.maximum);
        bar->setBarColor(design.bar ? ToQColor(*design.bar) : system.color(QPalette::Highlight));
        bar->setBackgroundColor(Qt::black);
        bar->setTextColor(Qt::white);
        bar->setTextBackgroundColor(design.textBackground ? ToQColor(*design.textBackground)
                                                          : system.color(QPalette::Button));
        bars_[design.number] = bar;
        collection_.push_back({bar, true});
    }

    int shapeNumber = 1;
    for (const TwipsBox& box : MainShapes()) {
        auto* shape = new QWidget(client_);
        shape->setObjectName(QStringLiteral("Shape%1").arg(shapeNumber));
        shape->setGeometry(ToPixels(tw, box));
        shape->setAutoFillBackground(true);
        QPalette palette = shape->palette();
        palette.setColor(QPalette::Window, ToQColor(kShapeFill));
        shape->setPalette(palette);
        shape->hide();
        shapes_[shapeNumber++] = shape;
        collection_.push_back({shape, false});
    }

    // Made last, so it lies over the lines it covers.
    connectionNotice_ = new NoticeLabel(client_);
    connectionNotice_->setObjectName("ConnectionNotice");
    connectionNotice_->setGeometry(ToPixels(tw, kConnectionNoticeBox));
    connectionNotice_->setFont(DesignFont(kConnectionNoticeFont));
    connectionNotice_->setMargin(kConnectionNoticeMargin);
    connectionNotice_->setAutoFillBackground(true);
    QPalette palette = connectionNotice_->palette();
    palette.setColor(QPalette::Window, ToQColor(kConnectionNoticeFill));
    palette.setColor(QPalette::WindowText, Qt::white);
    connectionNotice_->setPalette(palette);
    connectionNotice_->hide();
    collection_.push_back({connectionNotice_, true});

    // Every control but what tells why the readouts are not current: the status line,
    // the connection label and the notice.
    for (const Member& member : collection_) {
        QWidget* widget = member.widget;
        if (widget == labels_[1] || widget == labels_[15] || widget == connectionNotice_) continue;
        dimmedWhenStale_.push_back(widget);
    }
}

void MainWindow::buildMenus() {
    QMenu* menu = nullptr;
    menus_.assign(1, {});  // the menu bar's own items first
    for (const MenuEntry& entry : MenuTree()) {
        QAction* action = nullptr;
        if (entry.topLevel && entry.subMenu) {
            menu = menuBar()->addMenu(QString());
            menu->setObjectName(QString::fromUtf8(entry.name));
            action = menu->menuAction();
        } else if (entry.topLevel) {
            menu = nullptr;
            action = menuBar()->addAction(QString());
        } else {
            if (entry.dividerBefore != nullptr) menu->addSeparator()->setObjectName(entry.dividerBefore);
            action = menu->addAction(QString());
        }
        action->setObjectName(QString::fromUtf8(entry.name));
        if (entry.checkable) {
            action->setCheckable(true);
            // Check marks belong to the appliers: undo the flip Qt makes on a click, before
            // any other handler of the click runs.
            connect(action, &QAction::triggered, action, [action](bool checked) { action->setChecked(!checked); });
        }
        actions_[static_cast<std::size_t>(entry.item)] = action;
        captions_[static_cast<std::size_t>(entry.item)] = entry.caption;
        menus_[entry.topLevel ? 0 : menus_.size() - 1].push_back(entry.item);
        if (entry.topLevel && entry.subMenu) menus_.emplace_back();
    }
    for (const auto& items : menus_) markAccessKeys(items);

    // Alt alone puts the keyboard on the menu bar and marks its first menu.
    auto* style = new MenuBarStyle;
    style->setParent(menuBar());
    menuBar()->setStyle(style);

    // F10 opens the first menu, as desktop programs do; Alt with an access key is the
    // menu bar's own.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(menuBar()->actions().constFirst()); });
}

void MainWindow::markAccessKeys(const std::vector<MenuItem>& menu) {
    std::vector<std::string> captions;
    captions.reserve(menu.size());
    for (MenuItem item : menu) captions.push_back(captions_[static_cast<std::size_t>(item)]);
    const std::vector<std::string> marked = WithAccessKeys(captions);
    for (std::size_t i = 0; i < menu.size(); ++i) menuAction(menu[i])->setText(QString::fromStdString(marked[i]));
}

void MainWindow::setMenuCaption(MenuItem item, std::string_view caption) {
    const auto index = static_cast<std::size_t>(item);
    if (index >= captions_.size()) return;
    captions_[index] = caption;
    for (const auto& items : menus_) {
        if (std::find(items.begin(), items.end(), item) != items.end()) markAccessKeys(items);
    }
}

void MainWindow::resizeClientTo(QSize clientSize) {
    resize(clientSize.width(), clientSize.height() + menuBar()->sizeHint().height());
    layout()->activate();
    const int missing = clientSize.height() - client_->height();
    if (missing != 0) {
        resize(width(), height() + missing);
        layout()->activate();
    }
}

QLabel* MainWindow::label(int number) const { return At(labels_, number); }
QPushButton* MainWindow::command1(int index) const { return At(buttons_, index); }
BarWidget* MainWindow::progressBar(int number) const { return At(bars_, number); }
QWidget* MainWindow::shape(int number) const { return At(shapes_, number); }
QWidget* MainWindow::clientArea() const { return client_; }

QAction* MainWindow::menuAction(MenuItem item) const {
    const auto index = static_cast<std::size_t>(item);
    return index < actions_.size() ? actions_[index] : nullptr;
}

void MainWindow::setReadoutsStale(bool stale) {
    if (stale == readoutsStale_) return;  // unchanged: no restyling
    readoutsStale_ = stale;
    for (QWidget* widget : dimmedWhenStale_) ShowStale(*widget, stale);
}

void MainWindow::setBackgroundColor(std::int32_t bgr) {
    const QColor colour = FromBgr(bgr);
    client_->setBackground(colour);
    for (BarWidget* bar : bars_) {
        if (bar == nullptr) continue;
        bar->setBackgroundColor(colour);
        bar->setTextBackgroundColor(colour);
    }
}

TwipsPosition MainWindow::checkedStartPosition(TwipsPosition saved) const {
    const TwipsScale tw = twips();
    std::vector<ScreenRect> areas = AvailableAreas();
    for (ScreenRect& area : areas) {
        area = {std::llround(tw.toTwipsX(double(area.left))), std::llround(tw.toTwipsY(double(area.top))),
                std::llround(tw.toTwipsX(double(area.width))), std::llround(tw.toTwipsY(double(area.height)))};
    }
    const QSize outer = frameGeometry().size();
    return StartPosition(areas, saved, std::llround(tw.toTwipsX(outer.width())),
                         std::llround(tw.toTwipsY(outer.height())));
}

bool MainWindow::standsOnScreens() const {
    const Qt::WindowStates managed = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    return !(windowState() & managed) && onScreenKeeper_->frameOnScreens();
}

void MainWindow::recordLayout() {
    layout()->activate();
    layout_ = LayoutTable::Record(client_->width(), client_->height(), {double(width()), double(height())});
    // Window managers stop a drag here; the proportion rule holds the same bound for any
    // that does not.
    setMinimumSize(static_cast<int>(std::ceil(width() * kSmallestScale)),
                   static_cast<int>(std::ceil(height() * kSmallestScale)));
    for (const Member& member : collection_) {
        const QRect g = member.widget->geometry();
        LayoutEntry entry{{double(g.x()), double(g.y()), double(g.width()), double(g.height())}, std::nullopt};
        if (member.hasFont) entry.fontSize = member.widget->font().pointSizeF();
        layout_.controls.push_back(entry);
    }
}

void MainWindow::moveToTwips(TwipsPosition position) {
    const TwipsScale tw = twips();
    move(tw.toPixelsX(position.left), tw.toPixelsY(position.top));
}

std::int32_t MainWindow::leftTwips() const {
    return static_cast<std::int32_t>(std::lround(twips().toTwipsX(pos().x())));
}

std::int32_t MainWindow::topTwips() const {
    return static_cast<std::int32_t>(std::lround(twips().toTwipsY(pos().y())));
}

QPoint MainWindow::centredTopLeft(QSize ownClientSize) const {
    return QPoint(static_cast<int>(std::lround(pos().x() + client_->width() / 2.0 - ownClientSize.width() / 2.0)),
                  static_cast<int>(std::lround(pos().y() + client_->height() / 2.0 - ownClientSize.height() / 2.0)));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    applyResizeRule();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The size that goes with the new state arrives as a resize of its own, and window
    // managers send it before or after the state: here only the controls follow, so a
    // stale maximised size is never taken for a user's drag in the normal state.
    if (event->type() == QEvent::WindowStateChange && layout_.recorded() && !isMinimized()) rescaleControls();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closeRequested();
}

void MainWindow::applyResizeRule() {
    // A minimised window has no client area worth scaling to; restoring recomputes all.
    if (!layout_.recorded() || isMinimized()) return;
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const OuterSize target = KeepProportions(layout_, {double(width()), double(height())}, outerBounds());
        const QSize wanted(static_cast<int>(std::lround(target.width)), static_cast<int>(std::lround(target.height)));
        if (wanted != size() && resizeDepth_ < kMaxNestedResizes) {
            ++resizeDepth_;
            resize(wanted);
            --resizeDepth_;
        }
    }
    rescaleControls();
}

// The largest size is the screen's room for windows less the window manager's frame
// (known once the window is on screen), so the bottom row stays on screen.
OuterBounds MainWindow::outerBounds() const {
    const QSize smallest = minimumSize();
    OuterBounds bounds{{double(smallest.width()), double(smallest.height())}, std::nullopt};
    if (const QScreen* screen = this->screen()) {
        const QSize room = screen->availableGeometry().size() - (frameGeometry().size() - size());
        bounds.largest = OuterSize{double(room.width()), double(room.height())};
    }
    return bounds;
}

void MainWindow::rescaleControls() {
    if (layout()) layout()->activate();
    const QSize client = client_->size();
    if (client.isEmpty()) return;
    for (std::size_t i = 0; i < collection_.size() && i < layout_.controls.size(); ++i) {
        const LayoutEntry scaled = ScaleEntry(layout_, layout_.controls[i], client.width(), client.height());
        const LayoutRect& r = scaled.geometry;
        QWidget* widget = collection_[i].widget;
        widget->setGeometry(static_cast<int>(std::lround(r.left)), static_cast<int>(std::lround(r.top)),
                            static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height)));
        if (scaled.fontSize && *scaled.fontSize > 0 && widget->font().pointSizeF() != *scaled.fontSize) {
            QFont font = widget->font();
            font.setPointSizeF(*scaled.fontSize);
            widget->setFont(font);
        }
    }
}

}  // namespace telvane
