// The host simulator's command line.
#pragma once

#include "tools/host/SessionRunner.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace telvane {

struct SimOptions {
    std::string PluginPath;  // empty: the plugin beside the program
    bool Once = false;
    bool Help = false;
    std::uint32_t Seed = 1;
    RunOptions Run;
};

// Reads the arguments after the program name. False, with the reason in `error`, on
// an unknown option, a missing value or a value out of range.
bool ParseSimOptions(std::span<const std::string_view> args, SimOptions& options, std::string& error);

std::string SimUsage();

}  // namespace telvane
