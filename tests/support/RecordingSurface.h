// A ControlSurface that remembers the last state written to each control and keeps a log
// of every write in order, for tests of the display procedures.
#pragma once

#include "screen/core/ControlSurface.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace telvane::testing {

class RecordingSurface : public ControlSurface {
public:
    enum class WriteKind { Text, Background, Enabled, Visible, BarMaximum, BarValue };

    struct Write {
        Ctl control;
        WriteKind kind;
        std::string text;    // Text
        Rgb colour;          // Background
        bool flag = false;   // Enabled, Visible
        double number = 0;   // BarMaximum, BarValue
    };

    void setText(Ctl control, std::string_view utf8) override;
    std::string text(Ctl control) const override;
    void setBackground(Ctl control, Rgb colour) override;
    void setEnabled(Ctl control, bool enabled) override;
    void setVisible(Ctl control, bool visible) override;
    void setBarMaximum(Ctl bar, double maximum) override;
    void setBarValue(Ctl bar, double value) override;

    // The last value written, or nothing if the control never got one.
    std::optional<Rgb> background(Ctl control) const { return state(control).background; }
    std::optional<bool> enabled(Ctl control) const { return state(control).enabled; }
    std::optional<bool> visible(Ctl control) const { return state(control).visible; }
    std::optional<double> barMaximum(Ctl bar) const { return state(bar).barMaximum; }
    std::optional<double> barValue(Ctl bar) const { return state(bar).barValue; }

    // Every write since construction or the last clearLog(), oldest first.
    const std::vector<Write>& log() const { return log_; }
    std::size_t writeCount(Ctl control) const;
    // Forgets the log, not the controls' state: set a starting state, then clear.
    void clearLog() { log_.clear(); }

private:
    struct State {
        std::string text;
        std::optional<Rgb> background;
        std::optional<bool> enabled, visible;
        std::optional<double> barMaximum, barValue;
    };

    const State& state(Ctl control) const { return states_.at(static_cast<std::size_t>(control)); }
    State& record(Write write);

    std::array<State, static_cast<std::size_t>(Ctl::Count)> states_{};
    std::vector<Write> log_;
};

}  // namespace telvane::testing
