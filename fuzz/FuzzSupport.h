// What every fuzz target shares: a broken invariant stops the run as a crash, so that
// libFuzzer keeps the input; a reporter that remembers; a scratch folder for files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "screen/core/ErrorReporter.h"

namespace telvane::fuzz {

// Prints the invariant and aborts when `holds` is false.
void Require(bool holds, std::string_view invariant);

// Keeps the name of every procedure that reported a failure.
class ReportLog : public ErrorReporter {
public:
    void ReportError(std::string_view source, std::string_view procedure) noexcept override;
    std::vector<std::string> procedures;
};

// A folder of this process's own under the system's temporary folder, made on first
// use and removed when the process exits.
const std::filesystem::path& ScratchFolder();

// Replaces the file's whole content.
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// The file's whole content; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace telvane::fuzz
