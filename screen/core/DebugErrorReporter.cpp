#include "screen/core/DebugErrorReporter.h"

#include <string>

namespace telvane {

DebugErrorReporter::DebugErrorReporter(ControlSurface& debugWindow, bool debugMode)
    : debugWindow_(debugWindow), debugMode_(debugMode) {}

void DebugErrorReporter::ReportError(std::string_view source, std::string_view procedure) noexcept {
    if (!debugMode_) return;
    try {
        std::string line(source);
        line += " has generated an error in the module ";
        line += procedure;
        debugWindow_.setText(Ctl::DebugLabel21, line);
    } catch (...) {
        // The reporter is the last resort of every failure path; it has none of its own.
    }
}

}  // namespace telvane
