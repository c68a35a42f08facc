#include "InternalsPlugins/PluginNotice.h"

#include <unistd.h>

namespace telvane {

void PluginNotice(const std::string& text) noexcept {
    try {
        // One write, straight to the descriptor: the host's streams are not the plugin's.
        const std::string line = "TelvanePluginEasy: " + text + "\n";
        if (write(STDERR_FILENO, line.data(), line.size()) < 0) {
            return;  // nobody to tell
        }
    } catch (...) {
        // No memory for the line: say nothing.
    }
}

}  // namespace telvane
