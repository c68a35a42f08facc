#include "screen/core/SettingsPath.h"

#include "screen/core/ProgramFolder.h"

namespace telvane {

std::filesystem::path SettingsPath(const std::optional<std::filesystem::path>& overridePath) {
    return overridePath ? *overridePath : ProgramFolder() / kSettingsFileName;
}

}  // namespace telvane
