#include "screen/core/SettingsPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "screen/core/ProgramFolder.h"

namespace telvane {

std::filesystem::path SettingsPath(const std::optional<std::filesystem::path>& overridePath) {
    if (overridePath) return *overridePath;
    const std::filesystem::path programFolder = ProgramFolder();
    const bool writable = ::access(programFolder.c_str(), W_OK) == 0;
    const auto configFolder = UserConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    std::filesystem::path file = SettingsPathFor(programFolder, writable, configFolder);
    if (file.parent_path() != programFolder) {
        // Private to the user, as the XDG base directories ask; an existing folder keeps its mode.
        ::mkdir(configFolder->c_str(), 0700);
        ::mkdir(file.parent_path().c_str(), 0700);
    }
    return file;
}

}  // namespace telvane
