#include "tests/support/ScreenProgram.h"

namespace telvane::testing {

std::unique_ptr<ChildProcess> StartScreenProgram(const std::filesystem::path& settingsFile, ChildProcess::User user,
                                                 const std::filesystem::path& program) {
    const std::filesystem::path path = program.empty() ? BuiltProgram("TelvaneScreen") : program;
    return std::make_unique<ChildProcess>(
        path, std::vector<std::string>{"--settings", settingsFile.string(), "--listen", "127.0.0.1"}, user);
}

}  // namespace telvane::testing
