#include "screen/core/IniFile.h"

#include "screen/core/AsciiText.h"
#include "screen/core/Cp1252.h"
#include "screen/core/IniFileCommit.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace telvane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// The Windows functions fill a 255-character buffer, terminator included.
constexpr std::size_t kMaxValueChars = 254;

enum class Encoding { Utf8, Cp1252 };

struct Line {
    std::string text;  // UTF-8, without its line ending
    std::string eol;   // "\r\n", "\n", or empty on a last line without one
};

struct Document {
    std::vector<Line> lines;
    Encoding encoding = Encoding::Cp1252;
    bool bom = false;
};

enum class LoadStatus { Absent, Unreadable, Loaded };

LoadStatus LoadBytes(const fs::path& path, std::string& bytes) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return LoadStatus::Absent;
    if (ec || status.type() != fs::file_type::regular) return LoadStatus::Unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in) return LoadStatus::Unreadable;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? LoadStatus::Unreadable : LoadStatus::Loaded;
}

Document Parse(std::string_view bytes) {
    Document doc;
    if (bytes.starts_with(kBom)) {
        doc.bom = true;
        bytes.remove_prefix(kBom.size());
    }
    // Plain ASCII is both; it is taken as Windows-1252, the settings file's own code page,
    // so that a file written first by this program stays readable by the Windows one.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::string text;
    if ((doc.bom || !ascii) && IsValidUtf8(bytes)) {
        doc.encoding = Encoding::Utf8;
        text.assign(bytes);
    } else {
        doc.encoding = Encoding::Cp1252;
        text = Cp1252ToUtf8(bytes);
    }
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            doc.lines.push_back({text.substr(start), ""});
            break;
        }
        const bool crlf = lf > start && text[lf - 1] == '\r';
        const std::size_t end = crlf ? lf - 1 : lf;
        doc.lines.push_back({text.substr(start, end - start), crlf ? "\r\n" : "\n"});
        start = lf + 1;
    }
    return doc;
}

std::string Serialize(const Document& doc) {
    std::string text;
    for (const Line& line : doc.lines) text += line.text + line.eol;
    std::string out = doc.bom ? std::string(kBom) : std::string();
    if (doc.encoding == Encoding::Cp1252) {
        // Stored as UTF-8 instead, so that no character is lost: a file that must hold one
        // Windows-1252 lacks (a team's name in Cyrillic), and one whose Windows-1252 bytes
        // happen to form valid UTF-8, which would be read as UTF-8 next time.
        std::string narrow = Utf8ToCp1252(text);
        if (!IsValidUtf8(narrow) && Cp1252ToUtf8(narrow) == text) return out + narrow;
    }
    return out + text;
}

std::optional<std::string_view> SectionName(std::string_view line) {
    line = TrimBlanks(line);
    if (!line.starts_with('[')) return std::nullopt;
    line.remove_prefix(1);
    return TrimBlanks(line.substr(0, line.find(']')));
}

struct KeyLine {
    std::string_view key, value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.starts_with(';') || trimmed.starts_with('[')) return std::nullopt;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return KeyLine{TrimBlanks(line.substr(0, eq)), TrimBlanks(line.substr(eq + 1))};
}

// Where a key is, or where it would go.
struct Location {
    std::optional<std::size_t> header;
    std::optional<std::size_t> keyLine;
    std::size_t insertAt = 0;  // after the section's last key line
};

Location Locate(const Document& doc, std::string_view section, std::string_view key) {
    Location loc;
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        const std::string_view text = doc.lines[i].text;
        if (const auto name = SectionName(text)) {
            if (loc.header) break;
            if (EqualsIgnoreAsciiCase(*name, section)) {
                loc.header = i;
                loc.insertAt = i + 1;
            }
            continue;
        }
        if (!loc.header) continue;
        if (const auto kv = ParseKeyLine(text)) {
            if (!loc.keyLine && EqualsIgnoreAsciiCase(kv->key, key)) loc.keyLine = i;
            loc.insertAt = i + 1;
        }
    }
    return loc;
}

std::string Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// Cuts valid UTF-8 after `count` characters.
void TruncateChars(std::string& s, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool lead = (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
        if (lead && chars++ == count) {
            s.resize(i);
            return;
        }
    }
}

bool StorableText(std::string_view s) {
    return IsValidUtf8(s) && s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool StorableNames(std::string_view section, std::string_view key) {
    return !section.empty() && !key.empty() && StorableText(section) && StorableText(key) &&
           section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos &&
           !key.starts_with(';') && !key.starts_with('[');
}

std::string NewlineOf(const Document& doc) {
    for (const Line& line : doc.lines) {
        if (!line.eol.empty()) return line.eol;
    }
    return "\n";
}

void InsertLine(Document& doc, std::size_t at, std::string text) {
    const std::string nl = NewlineOf(doc);
    if (at > 0 && doc.lines[at - 1].eol.empty()) {
        // A last line that ends in a lone CR keeps it: "\n" alone would make it CRLF.
        Line& last = doc.lines[at - 1];
        last.eol = last.text.ends_with('\r') ? "\r\n" : nl;
    }
    doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), nl});
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    if (section.empty() || key.empty()) return std::nullopt;
    std::string bytes;
    if (LoadBytes(path_, bytes) != LoadStatus::Loaded) return std::nullopt;
    const Document doc = Parse(bytes);
    const Location loc = Locate(doc, section, key);
    if (!loc.keyLine) return std::nullopt;
    std::string value = Unquote(ParseKeyLine(doc.lines[*loc.keyLine].text)->value);
    TruncateChars(value, kMaxValueChars);
    return value;
}

bool IniFile::Write(std::string_view section, std::string_view key, std::string_view value) noexcept {
    const IniEntry entry{key, value};
    return Write(section, std::span(&entry, 1));
}

bool IniFile::Write(std::string_view section, std::span<const IniEntry> entries) noexcept {
    try {
        section = TrimBlanks(section);
        for (const IniEntry& e : entries) {
            if (!StorableNames(section, TrimBlanks(e.key)) || !StorableText(e.value)) return false;
        }
        std::string bytes;
        const LoadStatus status = LoadBytes(path_, bytes);
        if (status == LoadStatus::Unreadable) return false;
        Document doc = status == LoadStatus::Loaded ? Parse(bytes) : Document{};

        for (const IniEntry& e : entries) {
            const std::string_view key = TrimBlanks(e.key);
            std::string line = std::string(key) + "=" + std::string(e.value);
            const Location loc = Locate(doc, section, key);
            if (loc.keyLine) {
                doc.lines[*loc.keyLine].text = std::move(line);
            } else if (loc.header) {
                InsertLine(doc, loc.insertAt, std::move(line));
            } else {
                InsertLine(doc, doc.lines.size(), "[" + std::string(section) + "]");
                InsertLine(doc, doc.lines.size(), std::move(line));
            }
        }

        const std::string out = Serialize(doc);
        if (status == LoadStatus::Loaded && out == bytes) return true;
        return CommitFileAtomically(path_, out);
    } catch (...) {
        return false;
    }
}

}  // namespace telvane
