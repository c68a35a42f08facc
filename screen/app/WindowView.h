// The dashboard's view of the main window: every field of the dashboard as its control
// shows it at this moment, read from the widgets themselves, so the page shows what the
// window shows whichever procedure wrote it.
#pragma once

#include "screen/ui/WindowSurface.h"
#include "screen/web/DashboardMessage.h"

namespace telvane {

// Fills view.fields; the rest of the view is the caller's.
void ReadWindowView(const WindowSurface& surface, DashboardView& view);

}  // namespace telvane
