// The font a one-line text is shown in: its design font, or, where the text would be
// wider than its room at that size, the largest smaller size of the same face that is
// not. A caption in a long language then shrinks inside its own box instead of being cut
// or running into the value beside it. Heights are left alone: a control's height and
// its font scale together, so a text's height fits at every size as it does at design.
#pragma once

#include <QFont>

#include <functional>

namespace telvane {

// textWidth gives the text's width in a font; the font returned is the last one it was
// asked about. A text that has to shrink is fitted into the room less the gap, so that
// it does not end where the next control's text begins. Below one point nothing is
// legible: a room too narrow for the text at that size gets that size all the same.
QFont FittedFont(const QFont& design, double roomWidth, double gap,
                 const std::function<double(const QFont&)>& textWidth);

}  // namespace telvane
