#include "screen/readings/RepeatedCycle.h"

#include <cstring>

namespace telvane {

bool RepeatedCycle::Repeats(const SharedTelemetryRecord& record, const Settings& settings,
                            std::int16_t adminMode) const {
    // Byte for byte: both copies come whole from the mapping, padding included.
    return shown_ && shown_->adminMode == adminMode && std::memcmp(&shown_->record, &record, sizeof record) == 0 &&
           shown_->settings == settings;
}

void RepeatedCycle::Shown(const SharedTelemetryRecord& record, const Settings& settings, std::int16_t adminMode) {
    shown_.emplace(Inputs{record, settings, adminMode});
}

}  // namespace telvane
