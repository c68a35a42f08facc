// Whether a readings cycle would only show again what the window shows already. The
// simulator publishes at most 90 times a second and not at all while it is paused or in
// its menus, so at a short refresh interval many ticks find the record as the last cycle
// left it. What a local panel's cycle shows follows from the record, the settings and
// the administration mode alone, so a cycle on the same three may be left out.
#pragma once

#include <cstdint>
#include <optional>

#include "screen/core/Settings.h"
#include "shared/SharedTelemetryRecord.h"

namespace telvane {

class RepeatedCycle {
public:
    // True when the last cycle noted by Shown ran on these same inputs.
    bool Repeats(const SharedTelemetryRecord& record, const Settings& settings, std::int16_t adminMode) const;
    // Notes the inputs of a cycle that ran to its end.
    void Shown(const SharedTelemetryRecord& record, const Settings& settings, std::int16_t adminMode);
    // The next cycle runs whatever its inputs: the window may show something else now.
    void Forget() { shown_.reset(); }

private:
    struct Inputs {
        SharedTelemetryRecord record;
        Settings settings;
        std::int16_t adminMode;
    };
    std::optional<Inputs> shown_;
};

}  // namespace telvane
