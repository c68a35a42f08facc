// The build installed the ways a Linux user installs it: `cmake --install` into a prefix,
// or the Debian package that cpack makes, unpacked with dpkg-deb. Paths inside a tree are
// relative and '/'-separated, as the install rules and dpkg-deb name them.
#pragma once

#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

namespace telvane::testing {

struct ToolRun {
    int exitCode = -1;  // -1: did not start, crashed or hung
    std::string output;  // standard output and error together
};

// Runs a command-line tool to its end.
ToolRun RunTool(const QString& program, const QStringList& arguments);

// `cmake --install` of this build into `prefix`.
ToolRun InstallBuild(const std::filesystem::path& prefix);

// The Debian package of this build, made by cpack in `folder`; empty when cpack failed
// (its output in `run`).
std::filesystem::path MakeDebianPackage(const std::filesystem::path& folder, ToolRun& run);

// Every file (and symbolic link) under `root`, sorted.
std::vector<std::string> FilesUnder(const std::filesystem::path& root);

}  // namespace telvane::testing
