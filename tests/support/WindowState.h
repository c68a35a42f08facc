// What the main window shows, control by control, for tests that say "nothing else
// changed": texts, lit indicators, hidden marks, bar values and background colours.
#pragma once

#include <initializer_list>
#include <map>
#include <string>

#include "screen/core/ControlSurface.h"

namespace telvane {
class TelvaneApp;
}

namespace telvane::testing {

using WindowState = std::map<int, std::string>;  // by control, in Ctl order

WindowState MainWindowState(TelvaneApp& app, std::initializer_list<Ctl> except = {});

}  // namespace telvane::testing
