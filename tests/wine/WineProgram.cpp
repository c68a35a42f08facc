#include "tests/wine/WineProgram.h"

#include <chrono>
#include <cstdlib>

namespace telvane::testing {
namespace {

namespace fs = std::filesystem;

fs::path WineRunner() { return fs::path(TELVANE_SOURCE_DIR) / "cmake" / "wine64-run"; }

}  // namespace

fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? fs::path(value) : fs::path();
}

std::unique_ptr<ChildProcess> StartUnderWine(const fs::path& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"-u", "QT_QPA_PLATFORM", WineRunner().string(), program.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return std::make_unique<ChildProcess>(fs::path("/usr/bin/env"), command);
}

bool RunUnderWine(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& input) {
    // The shell only redirects; the paths reach it as arguments, never inside its script.
    std::vector<std::string> command{"-c", R"(input=$1; shift; exec "$@" <"$input")", "sh", input.string(),
                                     WineRunner().string(), program.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildProcess child(fs::path("/bin/sh"), command);
    ChildEnd end;
    return child.started() && child.WaitFor(std::chrono::minutes(2), end) && end.Exited && end.Code == 0;
}

}  // namespace telvane::testing
