// A Windows program of the cross build under wine64, for the drills: started from the
// drill's environment (WINEPREFIX names the cross build's prefix).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace telvane::testing {

// The path in the environment variable `name`; empty when it is not set.
std::filesystem::path FromEnvironment(const char* name);

// `program` under wine64, on the display the drill runs under (Qt for Windows has its
// own platform, not the drill's offscreen one). Each step execs the next, so the child's
// process id is the Windows program's.
std::unique_ptr<ChildProcess> StartUnderWine(const std::filesystem::path& program,
                                             const std::vector<std::string>& arguments);

// Runs `program` under wine64 to its end with the file `input` as its standard input;
// true when it ended with status 0.
bool RunUnderWine(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& input = "/dev/null");

}  // namespace telvane::testing
