// The plugin's one way of saying something: a line for whoever watches, and nothing
// for the host. It returns no error and writes no log; it tells only why it publishes
// less than it could, once, at start-up.
//   Windows: the debugger's output (OutputDebugString); under Wine, WINEDEBUG=+debugstr
//            (or Proton's log) shows it.
//   POSIX:   the host's error output.
#pragma once

#include <string>

namespace telvane {

// Writes "TelvanePluginEasy: <text>" and a line end.
void PluginNotice(const std::string& text) noexcept;

}  // namespace telvane
