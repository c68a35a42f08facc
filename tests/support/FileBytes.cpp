/*
 * Moves whole files through binary streams; the unnamed output stream closes within its statement,
 * so a read straight after sees every byte.
 */
#include "tests/support/FileBytes.h"

#include <fstream>
#include <iterator>

namespace telvane::testing {

void StoreBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string StoredBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace telvane::testing
