// Where the user's session file lives: beside the settings file, as the settings file
// lives beside the program, so a copied folder takes its history with it. Where that
// folder cannot be written (a program installed under /usr or Program Files, with its
// settings file named elsewhere) the file goes to the user's data folder instead:
// "$XDG_DATA_HOME/telvane/", by default "~/.local/share/telvane/", on Linux and
// "%LOCALAPPDATA%\telvane\" on Windows.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace telvane {

inline constexpr std::string_view kSessionFileName = "Telvane sessions.db";
inline constexpr std::string_view kUserDataFolderName = "telvane";

// The rule for the settings file at `settingsPath`, on this system. A user data folder
// chosen here is created (mode 0700 on Linux); should that fail, the store reports the
// file as unavailable and the panel runs on without history.
std::filesystem::path SessionFilePath(const std::filesystem::path& settingsPath);

// The rule without the system: beside the settings file when its folder can be written
// or no user data folder is known, else in that folder's `kUserDataFolderName` folder.
std::filesystem::path SessionFilePathFor(const std::filesystem::path& settingsPath, bool settingsFolderWritable,
                                         const std::optional<std::filesystem::path>& userDataFolder);

// The XDG per-user data folder from the values of XDG_DATA_HOME and HOME (null when
// unset): XDG_DATA_HOME when it is an absolute path, else HOME's ".local/share" when
// HOME is one, else nothing.
std::optional<std::filesystem::path> UserDataFolder(const char* xdgDataHome, const char* home);

}  // namespace telvane
