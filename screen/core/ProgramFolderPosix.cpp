#include "screen/core/ProgramFolder.h"

namespace telvane {

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.has_parent_path()) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

}  // namespace telvane
