// Where the program's own files live: the folder of the running executable.
#pragma once

#include <filesystem>

namespace telvane {

// The folder of the running executable; the current folder if the system cannot say.
std::filesystem::path ProgramFolder();

}  // namespace telvane
