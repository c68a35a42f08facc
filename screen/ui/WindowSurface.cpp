#include "screen/ui/WindowSurface.h"

#include <QLabel>
#include <QPushButton>
#include <stdexcept>

#include "screen/ui/BarWidget.h"
#include "screen/ui/DebugWindow.h"
#include "screen/ui/MainWindow.h"

namespace telvane {

namespace {
constexpr int Index(Ctl control) { return static_cast<int>(control); }

// Main-window label number of a label control; the enum skips Label21.
int MainLabelNumber(Ctl control) {
    const int offset = Index(control) - Index(Ctl::Label1);
    return control <= Ctl::Label20 ? offset + 1 : offset + 2;
}

constexpr std::array<int, 11> kDebugLabelNumbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21};

// Button captions are shown literally: a driver called "A&B" must not lose the "&"
// to a keyboard shortcut.
QString ButtonCaption(const QString& text) {
    QString caption = text;
    return caption.replace('&', QStringLiteral("&&"));
}

QString ButtonText(const QString& caption) {
    QString text = caption;
    return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
}  // namespace

WindowSurface::WindowSurface(MainWindow& main, DebugWindow& debug) {
    auto set = [this](Ctl control, QWidget* widget, Kind kind) {
        targets_[static_cast<std::size_t>(control)] = {widget, kind};
    };
    for (int i = Index(Ctl::Label1); i <= Index(Ctl::Label46); ++i) {
        const auto control = static_cast<Ctl>(i);
        set(control, main.label(MainLabelNumber(control)), Kind::Label);
    }
    for (int n = 1; n <= 7; ++n) set(static_cast<Ctl>(Index(Ctl::Command1_1) + n - 1), main.command1(n), Kind::Button);
    for (int n = 1; n <= 4; ++n) {
        set(static_cast<Ctl>(Index(Ctl::ProgressBar1) + n - 1), main.progressBar(n), Kind::Bar);
        set(static_cast<Ctl>(Index(Ctl::Shape1) + n - 1), main.shape(n), Kind::Shape);
    }
    set(Ctl::ConnectionNotice, main.connectionNotice(), Kind::Label);
    for (std::size_t i = 0; i < kDebugLabelNumbers.size(); ++i) {
        set(static_cast<Ctl>(Index(Ctl::DebugLabel1) + static_cast<int>(i)), debug.label(kDebugLabelNumbers[i]),
            Kind::Label);
    }
}

const WindowSurface::Target& WindowSurface::target(Ctl control) const {
    const auto index = static_cast<std::size_t>(control);
    if (index >= targets_.size() || targets_[index].widget == nullptr) {
        throw std::invalid_argument("no such control");
    }
    return targets_[index];
}

QWidget* WindowSurface::widget(Ctl control) const {
    const auto index = static_cast<std::size_t>(control);
    return index < targets_.size() ? targets_[index].widget : nullptr;
}

BarWidget& WindowSurface::bar(Ctl control) const {
    const Target& t = target(control);
    if (t.kind != Kind::Bar) throw std::invalid_argument("control is not a bar");
    return *static_cast<BarWidget*>(t.widget);
}

void WindowSurface::setText(Ctl control, std::string_view utf8) {
    const Target& t = target(control);
    std::optional<std::string>& shown = shown_[static_cast<std::size_t>(control)].text;
    if (shown == utf8) return;
    const QString text = ToQString(utf8);
    switch (t.kind) {
        case Kind::Label: {
            auto* label = static_cast<QLabel*>(t.widget);
            if (label->text() != text) label->setText(text);
            break;
        }
        case Kind::Button: {
            auto* button = static_cast<QPushButton*>(t.widget);
            const QString caption = ButtonCaption(text);
            if (button->text() != caption) button->setText(caption);
            break;
        }
        case Kind::Bar:
            static_cast<BarWidget*>(t.widget)->setText(text);
            break;
        case Kind::Shape:
            throw std::invalid_argument("control has no text");
    }
    if (shown) {
        shown->assign(utf8);  // in the string's own room: no allocation in the cycle
    } else {
        shown.emplace(utf8);
    }
}

std::string WindowSurface::text(Ctl control) const {
    const Target& t = target(control);
    switch (t.kind) {
        case Kind::Label:
            return static_cast<QLabel*>(t.widget)->text().toStdString();
        case Kind::Button:
            return ButtonText(static_cast<QPushButton*>(t.widget)->text()).toStdString();
        case Kind::Bar:
            return static_cast<BarWidget*>(t.widget)->text().toStdString();
        case Kind::Shape:
            break;
    }
    throw std::invalid_argument("control has no text");
}

void WindowSurface::setBackground(Ctl control, Rgb colour) {
    const Target& t = target(control);
    const QColor wanted(colour.r, colour.g, colour.b);
    switch (t.kind) {
        case Kind::Bar:
            static_cast<BarWidget*>(t.widget)->setBackgroundColor(wanted);
            return;
        case Kind::Label:
        case Kind::Shape: {
            // Palette, not a style sheet: this runs for 22 boxes on every cycle.
            QWidget* widget = t.widget;
            if (widget->autoFillBackground() && widget->palette().color(QPalette::Window) == wanted) return;
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Window, wanted);
            widget->setPalette(palette);
            widget->setAutoFillBackground(true);
            return;
        }
        case Kind::Button:
            break;
    }
    throw std::invalid_argument("indicator buttons keep the system colours");
}

void WindowSurface::setEnabled(Ctl control, bool enabled) {
    QWidget* widget = target(control).widget;
    std::optional<bool>& shown = shown_[static_cast<std::size_t>(control)].enabled;
    if (shown == enabled) return;
    if (widget->isEnabled() != enabled) widget->setEnabled(enabled);
    shown = enabled;
}

void WindowSurface::setVisible(Ctl control, bool visible) {
    // isHidden, not isVisible: the window itself may not be shown yet.
    QWidget* widget = target(control).widget;
    std::optional<bool>& shown = shown_[static_cast<std::size_t>(control)].visible;
    if (shown == visible) return;
    if (widget->isHidden() == visible) widget->setVisible(visible);
    shown = visible;
}

void WindowSurface::setBarMaximum(Ctl control, double maximum) { bar(control).setMaximum(maximum); }

void WindowSurface::setBarValue(Ctl control, double value) { bar(control).setValue(value); }

}  // namespace telvane
