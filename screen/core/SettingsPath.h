// The settings file of this copy of the program.
//
// "rFactor Telvane.ini" beside the program, where every existing copy keeps it; the
// --settings option names another file. On Linux a program whose folder it may not
// write (one installed under /usr, say) keeps the file per user instead, in the XDG
// configuration folder: "$XDG_CONFIG_HOME/telvane/", by default "~/.config/telvane/".
// The Windows program always keeps it beside itself.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace telvane {

inline constexpr std::string_view kSettingsFileName = "rFactor Telvane.ini";
inline constexpr std::string_view kUserSettingsFolderName = "telvane";

// The given override, or the settings file of the running program by the rule above.
// A per-user folder chosen here is created (mode 0700); should that fail, the writes
// fail later and the program runs on with its values in memory.
std::filesystem::path SettingsPath(const std::optional<std::filesystem::path>& overridePath = std::nullopt);

// The rule without the system: beside the program when its folder can be written or no
// per-user configuration folder is known, else in that folder's "telvane" folder.
std::filesystem::path SettingsPathFor(const std::filesystem::path& programFolder, bool programFolderWritable,
                                      const std::optional<std::filesystem::path>& userConfigFolder);

// The XDG per-user configuration folder from the values of XDG_CONFIG_HOME and HOME
// (null when unset): XDG_CONFIG_HOME when it is an absolute path, else HOME's ".config"
// when HOME is one, else nothing. A relative or empty value counts as unset, as the XDG
// base directories say.
std::optional<std::filesystem::path> UserConfigFolder(const char* xdgConfigHome, const char* home);

}  // namespace telvane
