// The folder of the running program, where the plugin is built beside it.
#pragma once

#include <string>

namespace telvane {

// Without a trailing separator; empty when the system cannot tell.
std::string ExecutableDirectory();

}  // namespace telvane
