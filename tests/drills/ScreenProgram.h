// TelvaneScreen started for a drill.
#pragma once

#include <filesystem>
#include <memory>

#include "tests/process/ChildProgram.h"

namespace telvane::testing {

// TelvaneScreen (the build's, or the copy at `program`) with its own settings file, its
// server listening on 127.0.0.1 only.
std::unique_ptr<ChildProgram> StartScreenProgram(const std::filesystem::path& settingsFile,
                                                 ChildProgram::User user = ChildProgram::User::Same,
                                                 const std::filesystem::path& program = {});

}  // namespace telvane::testing
