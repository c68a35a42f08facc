#include "screen/history/SessionFilePath.h"

namespace telvane {
namespace {

// The XDG variables hold POSIX paths, whatever system reads them.
bool IsAbsolutePosixPath(const char* value) { return value != nullptr && value[0] == '/'; }

}  // namespace

std::filesystem::path SessionFilePathFor(const std::filesystem::path& settingsPath, bool settingsFolderWritable,
                                         const std::optional<std::filesystem::path>& userDataFolder) {
    if (settingsFolderWritable || !userDataFolder) return settingsPath.parent_path() / kSessionFileName;
    return *userDataFolder / kUserDataFolderName / kSessionFileName;
}

std::optional<std::filesystem::path> UserDataFolder(const char* xdgDataHome, const char* home) {
    if (IsAbsolutePosixPath(xdgDataHome)) return std::filesystem::path(xdgDataHome);
    if (IsAbsolutePosixPath(home)) return std::filesystem::path(home) / ".local" / "share";
    return std::nullopt;
}

}  // namespace telvane
