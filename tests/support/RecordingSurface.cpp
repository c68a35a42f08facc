/*
 * Each setter describes its call as one Write and passes it to record(), which logs it and returns
 * the control's State, where the setter stores the new value. The log and the last state therefore
 * move together, and a repeated equal value is logged again. Reading a text that was never set
 * gives an empty string, while the other properties give an empty optional.
 */
#include "tests/support/RecordingSurface.h"

#include <algorithm>
#include <utility>

namespace telvane::testing {

RecordingSurface::State& RecordingSurface::record(Write write) {
    // at() throws for a control outside the table, before anything reaches the log.
    State& s = states_.at(static_cast<std::size_t>(write.control));
    log_.push_back(std::move(write));
    return s;
}

void RecordingSurface::setText(Ctl control, std::string_view utf8) {
    record({control, WriteKind::Text, std::string(utf8), {}, false, 0}).text = utf8;
}

std::string RecordingSurface::text(Ctl control) const { return state(control).text; }

void RecordingSurface::setBackground(Ctl control, Rgb colour) {
    record({control, WriteKind::Background, {}, colour, false, 0}).background = colour;
}

void RecordingSurface::setEnabled(Ctl control, bool enabled) {
    record({control, WriteKind::Enabled, {}, {}, enabled, 0}).enabled = enabled;
}

void RecordingSurface::setVisible(Ctl control, bool visible) {
    record({control, WriteKind::Visible, {}, {}, visible, 0}).visible = visible;
}

void RecordingSurface::setBarMaximum(Ctl bar, double maximum) {
    record({bar, WriteKind::BarMaximum, {}, {}, false, maximum}).barMaximum = maximum;
}

void RecordingSurface::setBarValue(Ctl bar, double value) {
    record({bar, WriteKind::BarValue, {}, {}, false, value}).barValue = value;
}

std::size_t RecordingSurface::writeCount(Ctl control) const {
    return static_cast<std::size_t>(
        std::count_if(log_.begin(), log_.end(), [control](const Write& w) { return w.control == control; }));
}

}  // namespace telvane::testing
