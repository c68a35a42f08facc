#include "screen/core/SettingsPath.h"

namespace telvane {
namespace {

// The XDG variables hold POSIX paths, whatever system reads them.
bool IsAbsolutePosixPath(const char* value) { return value != nullptr && value[0] == '/'; }

}  // namespace

std::filesystem::path SettingsPathFor(const std::filesystem::path& programFolder, bool programFolderWritable,
                                      const std::optional<std::filesystem::path>& userConfigFolder) {
    if (programFolderWritable || !userConfigFolder) return programFolder / kSettingsFileName;
    return *userConfigFolder / kUserSettingsFolderName / kSettingsFileName;
}

std::optional<std::filesystem::path> UserConfigFolder(const char* xdgConfigHome, const char* home) {
    if (IsAbsolutePosixPath(xdgConfigHome)) return std::filesystem::path(xdgConfigHome);
    if (IsAbsolutePosixPath(home)) return std::filesystem::path(home) / ".config";
    return std::nullopt;
}

}  // namespace telvane
