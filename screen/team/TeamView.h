// The team view as the dashboard serves it (/api/team): one object per car, sorted by
// car name, with what the team page shows. Unknown figures are null. Figures are metric
// whatever the panel shows (km/h, litres, °C, kPa), as in the history pages' answers: the
// page converts them with the factors of /api/texts.
#pragma once

#include <cstdint>
#include <string>

#include "screen/team/TeamWatcher.h"

namespace telvane {

std::string_view PresenceName(CarPresence presence);

// `status` is the watcher's connection to the broker, in the panel's words, for the page's head.
std::string TeamViewJson(const TeamWatcher& watcher, std::uint32_t nowMs, std::string_view status);

}  // namespace telvane
