// Replaces a file's whole content so that readers see either the old or the new file,
// never a part: a temporary file beside it is written, flushed to disk and renamed over it.
#pragma once

#include <filesystem>
#include <string_view>

namespace telvane {

// Creates the file when absent and keeps the permissions of an existing one. On failure
// returns false, leaves the old file as it was and removes the temporary file.
bool CommitFileAtomically(const std::filesystem::path& target, std::string_view bytes) noexcept;

}  // namespace telvane
