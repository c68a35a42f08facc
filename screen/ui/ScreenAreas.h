// The screens' room for windows as the pure placement rule takes it (WindowPlacement.h).
#pragma once

#include <QRect>
#include <vector>

#include "screen/ui/WindowPlacement.h"

namespace telvane {

// Each screen's available geometry (the screen less its panels and docks) in pixels of
// the virtual desktop, the primary screen's first.
std::vector<ScreenRect> AvailableAreas();

ScreenRect ToScreenRect(const QRect& rect);

}  // namespace telvane
