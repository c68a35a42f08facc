#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "screen/history/SessionFilePath.h"

namespace telvane {

std::filesystem::path SessionFilePath(const std::filesystem::path& settingsPath) {
    const std::filesystem::path folder = settingsPath.parent_path().empty() ? "." : settingsPath.parent_path();
    const bool writable = ::access(folder.c_str(), W_OK) == 0;
    const auto dataFolder = UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::filesystem::path file = SessionFilePathFor(settingsPath, writable, dataFolder);
    if (!writable && dataFolder) {
        // Private to the user, as the XDG base directories ask; existing folders keep their mode.
        for (const auto& step : {dataFolder->parent_path(), *dataFolder, file.parent_path()})
            ::mkdir(step.c_str(), 0700);
    }
    return file;
}

}  // namespace telvane
