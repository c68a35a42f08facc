/*
 * Gives the fuzz targets a way to stop on a broken invariant, a log of reported failures and file
 * access in a per-process folder. The folder is made by the first ScratchFolder call, and a failed
 * write ends the run through Require.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <unistd.h>

namespace telvane::fuzz {

void Require(bool holds, std::string_view invariant) {
    if (holds) return;
    // The precision argument bounds the print, since a string_view need not end in NUL.
    std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(invariant.size()), invariant.data());
    std::abort();
}

void ReportLog::ReportError(std::string_view, std::string_view procedure) noexcept {
    procedures.emplace_back(procedure);
}

namespace {

// Removed at a normal exit; a crashed run leaves it behind for a look.
struct OwnFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("telvane-fuzz-" + std::to_string(::getpid()));
    OwnFolder() { std::filesystem::create_directories(path); }
    ~OwnFolder() {
        // With an error_code, remove_all reports a failed deletion without a filesystem_error,
        // which would end the process if it left this destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
    // A function-local static is built once, so later calls return the same path.
    static const OwnFolder folder;
    return folder.path;
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out), "the scratch file can be written");
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace telvane::fuzz
