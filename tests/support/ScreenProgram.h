// TelvaneScreen started for a drill.
#pragma once

#include <filesystem>
#include <memory>

#include "tests/support/ChildProcess.h"

namespace telvane::testing {

// TelvaneScreen (the build's, or the copy at `program`) with its own settings file, its
// server listening on 127.0.0.1 only.
std::unique_ptr<ChildProcess> StartScreenProgram(const std::filesystem::path& settingsFile,
                                                 ChildProcess::User user = ChildProcess::User::Same,
                                                 const std::filesystem::path& program = {});

}  // namespace telvane::testing
