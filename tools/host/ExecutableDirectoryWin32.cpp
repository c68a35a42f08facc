/*
 * Asks Windows for the program's path and drops the file name.
 */
#include "tools/host/ExecutableDirectory.h"

#include <windows.h>

#include <filesystem>

namespace telvane {

std::string ExecutableDirectory() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A result of MAX_PATH means the path was cut to fit, so it counts as failure.
    if (length == 0 || length == MAX_PATH) {
        return {};
    }
    return std::filesystem::path(std::string(path, length)).parent_path().string();
}

}  // namespace telvane
