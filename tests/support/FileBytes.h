// Whole files as bytes, for tests that prepare and inspect files byte for byte.
#pragma once

#include <filesystem>
#include <string>

namespace telvane::testing {

// Replaces the file's content (creating it), with no change of line endings.
void StoreBytes(const std::filesystem::path& path, const std::string& bytes);

// The file's content; empty when it cannot be read.
std::string StoredBytes(const std::filesystem::path& path);

}  // namespace telvane::testing
