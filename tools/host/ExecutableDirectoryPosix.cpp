/*
 * Follows Linux's /proc/self/exe link to the program and drops the file name; a failed read gives
 * an empty string without throwing.
 */
#include "tools/host/ExecutableDirectory.h"

#include <filesystem>
#include <system_error>

namespace telvane {

std::string ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

}  // namespace telvane
