// The settings reader and writer: any file content, then one key written and the file
// read again, then the whole start-up load on the result.
//
// The input is the file's content; its last three bytes also choose the section, the key
// and the value of the write (from the names the file holds and from a fixed table), so
// the seeds stay plain settings files.
//
// Invariants: a write succeeds exactly for names and values that fit on one line; after
// it the file differs from before only in the key's line (or the key's new line, with its
// section's header when the section was new), in its characters and, unless a
// Windows-1252 file had to become UTF-8, in its bytes; the written value reads back whole,
// and every other key reads as before. A load that converts every value writes
// the eight thresholds so that they read back as loaded, and they convert to metric
// units always and to imperial ones unless a converted value leaves 16 bits.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "screen/core/AsciiText.h"
#include "screen/core/Cp1252.h"
#include "screen/core/IniFile.h"
#include "screen/core/ReadIniValue.h"
#include "screen/core/SettingsLoader.h"
#include "screen/core/AddressRules.h"
#include "screen/readings/Units.h"

namespace telvane {
namespace {

using fuzz::Require;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

struct KeyName {
    std::string section, key;  // UTF-8
};

struct Choice {
    KeyName name;
    std::string value;
};

// The lines of a file's bytes, each with its line ending.
std::vector<std::string_view> Lines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size() - 1) + 1;
        lines.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end);
    }
    return lines;
}

std::string_view WithoutEnding(std::string_view line) {
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

std::string_view WithoutBom(std::string_view bytes) {
    if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
    return bytes;
}

std::string TextOf(std::string_view bytes) {
    bytes = WithoutBom(bytes);
    return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A file that is no UTF-8 after its BOM is Windows-1252, and so is one without a BOM that
// is plain ASCII.
bool IsCp1252File(std::string_view bytes) {
    const std::string_view text = WithoutBom(bytes);
    return !IsValidUtf8(text) || (!bytes.starts_with(kBom) && IsAscii(text));
}

// The keys a reader finds in the file, by a rough scan: "[name]" lines open sections,
// "name=value" lines that are no comment are keys.
std::vector<KeyName> KeysIn(std::string_view bytes) {
    const std::string text = TextOf(bytes);
    std::vector<KeyName> keys;
    std::string section;
    for (std::string_view line : Lines(text)) {
        line = TrimBlanks(WithoutEnding(line));
        if (line.starts_with('[')) {
            section = TrimBlanks(line.substr(1, line.find(']') - 1));
        } else if (!line.starts_with(';') && line.find('=') != std::string_view::npos &&
                   !section.empty() && keys.size() < 16) {
            keys.push_back({section, std::string(TrimBlanks(line.substr(0, line.find('='))))});
        }
    }
    return keys;
}

bool OneLine(std::string_view s) {
    return IsValidUtf8(s) && s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool Storable(const KeyName& name, std::string_view value) {
    const std::string_view section = TrimBlanks(name.section), key = TrimBlanks(name.key);
    return !section.empty() && !key.empty() && OneLine(section) && OneLine(key) && OneLine(value) &&
           section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos &&
           !key.starts_with(';') && !key.starts_with('[');
}

// What a reader gets back for a written value: blanks and one pair of matching quotes
// gone, at most 254 characters; no character is lost to the file's code page.
std::string ReadBack(std::string_view value) {
    value = TrimBlanks(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    std::string text(value);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == 254) {
            text.resize(i);
            break;
        }
    }
    return text;
}

bool SameName(const KeyName& a, const KeyName& b) {
    return EqualsIgnoreAsciiCase(TrimBlanks(a.section), TrimBlanks(b.section)) &&
           EqualsIgnoreAsciiCase(TrimBlanks(a.key), TrimBlanks(b.key));
}

// `after` is `before` with one line replaced, or one or two lines put in, and nothing else
// changed but a line ending added to a last line that had none.
void RequireOneLineChanged(std::string_view before, std::string_view after,
                           const std::vector<std::string>& expectedNew) {
    const std::vector<std::string_view> old = Lines(before), now = Lines(after);
    const auto same = [&](std::size_t o, std::size_t n) {
        if (old[o] == now[n]) return true;
        const bool unterminated = o + 1 == old.size() && !old[o].ends_with('\n');
        return unterminated && (now[n] == std::string(old[o]) + "\n" || now[n] == std::string(old[o]) + "\r\n");
    };
    std::size_t head = 0;
    while (head < old.size() && head < now.size() && same(head, head)) ++head;
    std::size_t tail = 0;
    while (tail < old.size() - head && tail < now.size() - head &&
           same(old.size() - 1 - tail, now.size() - 1 - tail)) {
        ++tail;
    }
    const std::size_t removed = old.size() - head - tail, added = now.size() - head - tail;
    Require(removed <= 1, "at most one line of the file is replaced");
    if (added == 0) return;  // the line was rewritten as it stood
    Require(added <= expectedNew.size(), "at most the key's line and its section's header are added");
    for (std::size_t i = 0; i < added; ++i) {
        const std::string_view line = WithoutEnding(now[head + i]);
        Require(line == expectedNew[expectedNew.size() - added + i], "the new lines are the written ones");
    }
}

// The file after a successful write: the other lines keep their characters, and their
// bytes too unless the file had to leave Windows-1252; the value reads back.
void RequireWritten(IniFile& file, std::string_view before, std::string_view after, const Choice& choice) {
    Require(before.starts_with(kBom) == after.starts_with(kBom) || before.empty(), "the BOM stays");
    const bool wasCp1252 = IsCp1252File(before), isCp1252 = IsCp1252File(after);
    Require(wasCp1252 || !isCp1252 || IsAscii(after), "a UTF-8 file stays UTF-8");
    const std::string section(TrimBlanks(choice.name.section)), key(TrimBlanks(choice.name.key));
    const std::string header = "[" + section + "]", line = key + "=" + choice.value;
    RequireOneLineChanged(TextOf(before), TextOf(after), {header, line});
    if (wasCp1252 == isCp1252) {
        const auto stored = [&](const std::string& text) { return isCp1252 ? Utf8ToCp1252(text) : text; };
        RequireOneLineChanged(WithoutBom(before), WithoutBom(after), {stored(header), stored(line)});
    }
    Require(file.Read(section, key) == ReadBack(choice.value), "the written value reads back");
}

constexpr std::array<std::string_view, 4> kSections = {"Opcions", "MaxMin", "Cars", " New section "};
constexpr std::array<std::string_view, 4> kKeys = {"Idioma", "MaxPneu", "Formula Renault", "New key"};
const std::array<std::string, 15> kValues = {
    "", "500", "  padded  ", "\"quoted\"", "'single'", "\"unbalanced", "Espa\xC3\xB1ol",
    "\xC3\x83\xC2\xA9", "\xE2\x82\xAC" "uro", "\xE6\x97\xA5\xE6\x9C\xAC", "a=b;c", "[x]",
    "tab\there", std::string(300, 'v'), "\xC3\xA9" + std::string(260, 'w'),
};

Choice Choose(FuzzedDataProvider& input, const std::vector<KeyName>& keys) {
    const auto sectionPick = input.ConsumeIntegral<std::uint8_t>();
    const auto keyPick = input.ConsumeIntegral<std::uint8_t>();
    const auto valuePick = input.ConsumeIntegral<std::uint8_t>();
    Choice c;
    const bool fixedSection = keys.empty() || sectionPick % 4 == 0;
    c.name.section = fixedSection ? std::string(kSections[sectionPick / 4 % kSections.size()])
                                  : keys[sectionPick % keys.size()].section;
    const bool fixedKey = keys.empty() || keyPick % 4 == 0;
    c.name.key = fixedKey ? std::string(kKeys[keyPick / 4 % kKeys.size()]) : keys[keyPick % keys.size()].key;
    c.value = kValues[valuePick % kValues.size()];
    return c;
}

constexpr std::array<std::string_view, 8> kThresholdKeys = {
    "MaxPneu", "MinPneu", "MaxMotor", "MinMotor", "MaxPress", "MinPress", "MaxFrens", "MinFrens"};

void RequireLoadWritesThresholds(IniFile& file) {
    fuzz::ReportLog quiet;
    const SettingsLoadResult result =
        LoadSettings(file, [&](const std::string& address) { return Valid_IP(address, quiet); });
    if (result.Error) {
        Require(!result.Error->Message().empty(), "a load error says what failed");
        return;
    }
    const ThresholdSettings& t = result.Values.Thresholds;
    for (std::string_view system : {kMetric, kImperial}) {
        UnitState units;
        try {
            ApplyUnitSystem(units, system, t);
        } catch (const std::range_error&) {
            Require(IsImperial(system), "only imperial thresholds can leave 16 bits");
        }
    }
    const std::array<std::int16_t, 8> values = {t.TyreTempMax, t.TyreTempMin, t.EngineTempMax, t.EngineTempMin,
                                                t.PressureMax, t.PressureMin, t.BrakeTempMax,  t.BrakeTempMin};
    for (std::size_t i = 0; i < values.size(); ++i) {
        Require(ReadIniValue(file, "MaxMin", kThresholdKeys[i], "") == std::to_string(values[i]),
                "a threshold written at start-up reads back as loaded");
    }
}

}  // namespace
}  // namespace telvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace telvane;
    FuzzedDataProvider input(data, size);
    const std::string before(reinterpret_cast<const char*>(data), size);
    const std::vector<KeyName> keys = KeysIn(before);
    const Choice choice = Choose(input, keys);

    const auto path = fuzz::ScratchFolder() / "rFactor Telvane.ini";
    fuzz::WriteFileBytes(path, before);
    IniFile file(path);
    std::vector<std::optional<std::string>> others;
    for (const KeyName& k : keys) others.push_back(file.Read(k.section, k.key));

    const bool written = file.Write(choice.name.section, choice.name.key, choice.value);
    fuzz::Require(written == Storable(choice.name, choice.value),
                  "a write succeeds exactly for names and values that fit on one line");
    const std::string after = fuzz::ReadFileBytes(path);
    if (!written) {
        fuzz::Require(after == before, "a refused write leaves the file untouched");
    } else {
        RequireWritten(file, before, after, choice);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (SameName(keys[i], choice.name)) continue;
            fuzz::Require(file.Read(keys[i].section, keys[i].key) == others[i], "every other key reads as before");
        }
    }
    RequireLoadWritesThresholds(file);
    return 0;
}
