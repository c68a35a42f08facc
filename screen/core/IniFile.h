// One INI file, read and written a key at a time in the manner of the Windows
// profile-string functions, so files from the Windows program keep working.
//
// Reading: section and key names match without regard to ASCII letter case, blanks
// around names and values are ignored, a value wrapped in matching single or double
// quotes loses them, and a value keeps at most its first 254 characters. Only the first
// section of a name counts. Lines starting with ';' are comments.
// Writing: the key's line is replaced in place, a missing key goes after the last key of
// its section, a missing section at the end of the file; every other byte stays as it
// was, including comments, order and line endings. As on Windows, a value written with
// blanks at its ends or wrapped in quotes reads back without them.
// Encoding: a file with a UTF-8 BOM, or with characters beyond ASCII whose bytes are all
// valid UTF-8, is UTF-8; any other, a new or plain-ASCII file among them, is Windows-1252.
// Writes keep the file's encoding and BOM, except that a Windows-1252 file that must hold a
// character Windows-1252 lacks becomes UTF-8, all its characters kept.
// A Windows-1252 file whose new bytes would pass for UTF-8 is stored as UTF-8 too, so that
// it reads back with the same characters.
//
// Every call reads the file afresh, since other programs may edit it, and every write
// reaches the disk at once and atomically.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace telvane {

struct IniEntry {
    std::string_view key;
    std::string_view value;
};

class IniFile {
public:
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& Path() const noexcept { return path_; }

    // The key's value in UTF-8 (possibly empty), or nothing when the file, the section
    // or the key is missing or the file cannot be read.
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;

    // Sets the key to the value, creating key, section and file as needed. Returns false,
    // leaving the file untouched, when the file cannot be read or replaced, or when a name
    // or value could not be stored as one line (line breaks, NUL, invalid UTF-8, '=' in a
    // key, ']' in a section, a key starting with ';' or '[', an empty name).
    bool Write(std::string_view section, std::string_view key, std::string_view value) noexcept;
    // Sets several keys of one section in one replacement of the file: all or none.
    bool Write(std::string_view section, std::span<const IniEntry> entries) noexcept;

private:
    std::filesystem::path path_;
};

}  // namespace telvane
