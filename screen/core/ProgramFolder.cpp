#include "screen/core/ProgramFolder.h"

namespace telvane {

std::filesystem::path PictureFolder() { return PictureFolderOf(ProgramFolder()); }

std::filesystem::path PictureFolderOf(const std::filesystem::path& programFolder) {
    const std::filesystem::path installed = (programFolder / kInstalledPictureFolder).lexically_normal();
    std::error_code ec;
    return std::filesystem::is_directory(installed, ec) ? installed : programFolder;
}

}  // namespace telvane
