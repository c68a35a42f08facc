// The settings file of this copy of the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace telvane {

inline constexpr std::string_view kSettingsFileName = "rFactor Telvane.ini";

// The given override (the --settings option), or "rFactor Telvane.ini" in the program folder.
std::filesystem::path SettingsPath(const std::optional<std::filesystem::path>& overridePath = std::nullopt);

}  // namespace telvane
