// How a readout that is not current looks in every window of the program: greyed out to
// about a third of its brightness, as on the dashboard's pages.
#pragma once

class QWidget;

namespace telvane {

// What is left of a control's brightness while its readout is stale.
inline constexpr double kStaleOpacity = 0.35;

// Greys `widget` out, or gives it back its look. The effect is there only while stale:
// a widget with an effect, even a disabled one, counts as see-through, so each repaint of
// it would repaint whatever lies beneath it as well.
void ShowStale(QWidget& widget, bool stale);

}  // namespace telvane
