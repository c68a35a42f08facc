// File-system paths from UTF-8 text: on Windows a plain std::string path would be read
// in the ANSI code page, so names with accents go through char8_t.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace telvane {

inline std::filesystem::path Utf8Path(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace telvane
