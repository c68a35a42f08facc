#include "InternalsPlugins/PluginNotice.h"

#include <windows.h>

namespace telvane {

void PluginNotice(const std::string& text) noexcept {
    try {
        OutputDebugStringA(("TelvanePluginEasy: " + text + "\n").c_str());
    } catch (...) {
        // No memory for the line: say nothing.
    }
}

}  // namespace telvane
