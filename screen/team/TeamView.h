// The team view as the dashboard serves it (/api/team): one object per car, sorted by
// car name, with what the team page shows. Unknown figures are null.
#pragma once

#include <cstdint>
#include <string>

#include "screen/team/TeamWatcher.h"

namespace telvane {

std::string_view PresenceName(CarPresence presence);

// `status` is the watcher's connection to the broker, in plain words, for the page's head.
std::string TeamViewJson(const TeamWatcher& watcher, std::uint32_t nowMs, std::string_view status);

}  // namespace telvane
