// The session memory's settings ([Sessio]) as the memory takes them. Edited by hand, so
// a value out of its range reads as the nearest one allowed and an unknown word as the
// default.
#pragma once

#include <filesystem>

#include "screen/app/SessionMemory.h"
#include "screen/core/SessionSettingsInput.h"
#include "screen/core/Settings.h"

namespace telvane {

SessionMemoryOptions SessionMemoryOptionsFrom(const Settings& settings, const std::filesystem::path& file);

}  // namespace telvane
