// The controls of the main window and the debug window behind the thin interface the
// display procedures write through. A write that matches what the control already
// shows leaves the widget alone, so an unchanged reading costs no repaint. The text,
// enabled state and visibility of each control are also kept here, as last written, so
// the cycle's hundred unchanged writes are compared without a text conversion and
// without touching the widgets; nothing else writes those three.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "screen/core/ControlSurface.h"

class QWidget;

namespace telvane {

class BarWidget;
class DebugWindow;
class MainWindow;

class WindowSurface final : public ControlSurface {
public:
    WindowSurface(MainWindow& main, DebugWindow& debug);

    // A control asked for something it cannot do (a bar value on a label, a text on a
    // shape) throws std::invalid_argument, which the guarded procedure reports.
    void setText(Ctl control, std::string_view utf8) override;
    std::string text(Ctl control) const override;
    void setBackground(Ctl control, Rgb colour) override;
    void setEnabled(Ctl control, bool enabled) override;
    void setVisible(Ctl control, bool visible) override;
    void setBarMaximum(Ctl bar, double maximum) override;
    void setBarValue(Ctl bar, double value) override;

    QWidget* widget(Ctl control) const;

private:
    enum class Kind { Label, Button, Bar, Shape };
    struct Target {
        QWidget* widget = nullptr;
        Kind kind = Kind::Label;
    };

    const Target& target(Ctl control) const;
    BarWidget& bar(Ctl control) const;

    // As last written through this surface; nothing until the first write.
    struct Shown {
        std::optional<std::string> text;
        std::optional<bool> enabled;
        std::optional<bool> visible;
    };

    std::array<Target, static_cast<std::size_t>(Ctl::Count)> targets_{};
    std::array<Shown, static_cast<std::size_t>(Ctl::Count)> shown_{};
};

}  // namespace telvane
