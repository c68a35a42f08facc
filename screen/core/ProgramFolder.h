// Where the program's own files live: the folder of the running executable, and the
// folder of its pictures and car-picture catalogue.
#pragma once

#include <filesystem>
#include <string_view>

namespace telvane {

// The picture folder of an installed program, from its program folder: the install
// rules put the program in "<prefix>/bin" and its pictures in "<prefix>/share/telvane".
inline constexpr std::string_view kInstalledPictureFolder = "../share/telvane";

// The folder of the running executable; the current folder if the system cannot say.
std::filesystem::path ProgramFolder();

// The pictures and the car-picture catalogue of the running program: PictureFolderOf
// its program folder.
std::filesystem::path PictureFolder();

// kInstalledPictureFolder of the program folder when that folder exists (an installed
// program); otherwise the program folder itself, where any other copy (the build
// folder, a copied folder, the Windows zip) keeps its pictures.
std::filesystem::path PictureFolderOf(const std::filesystem::path& programFolder);

}  // namespace telvane
