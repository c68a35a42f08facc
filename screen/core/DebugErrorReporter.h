// The error reporter of the display program: in debug mode the last failure's line goes
// to the debug window; otherwise a failure leaves no trace.
#pragma once

#include "screen/core/ControlSurface.h"
#include "screen/core/ErrorReporter.h"

namespace telvane {

class DebugErrorReporter final : public ErrorReporter {
public:
    // `debugWindow` must outlive the reporter; `debugMode` is the Depurar setting.
    DebugErrorReporter(ControlSurface& debugWindow, bool debugMode);

    // In debug mode sets DebugLabel21 to
    // "<source> has generated an error in the module <procedure>".
    void ReportError(std::string_view source, std::string_view procedure) noexcept override;

private:
    ControlSurface& debugWindow_;
    bool debugMode_;
};

}  // namespace telvane
