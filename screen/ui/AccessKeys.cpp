#include "screen/ui/AccessKeys.h"

#include <optional>
#include <set>
#include <utility>

namespace telvane {

namespace {

struct Character {
    std::size_t offset;  // of its first byte
    char32_t code;       // 0 for a byte that starts no valid sequence
};

// How many bytes the sequence a lead byte starts has, and which of its bits carry the
// character; no bytes for a byte that starts none.
std::pair<std::size_t, unsigned char> Lead(unsigned char byte) {
    if (byte < 0x80) return {1, 0x7F};
    if ((byte & 0xE0) == 0xC0) return {2, 0x1F};
    if ((byte & 0xF0) == 0xE0) return {3, 0x0F};
    if ((byte & 0xF8) == 0xF0) return {4, 0x07};
    return {0, 0};
}

std::vector<Character> Decode(std::string_view utf8) {
    std::vector<Character> characters;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto [length, bits] = Lead(static_cast<unsigned char>(utf8[i]));
        char32_t code = static_cast<unsigned char>(utf8[i]) & bits;
        bool valid = length > 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        characters.push_back({i, valid ? code : 0});
        i += valid ? length : 1;
    }
    return characters;
}

// The letter or digit as its key compares, upper and lower case alike; nothing for any
// other character. ß and ÿ have no capital in Latin-1 and are left out.
std::optional<char32_t> KeyOf(char32_t c) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) return c;
    if (c >= 'A' && c <= 'Z') return c + ('a' - 'A');
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    return std::nullopt;
}

// Index into the characters of the access key, or nothing.
std::optional<std::size_t> ChooseKey(const std::vector<Character>& characters, std::set<char32_t>& taken) {
    const auto wordStart = [&](std::size_t i) { return i == 0 || !KeyOf(characters[i - 1].code); };
    for (const bool initials : {true, false}) {
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const auto key = KeyOf(characters[i].code);
            if (!key || (initials && !wordStart(i)) || taken.contains(*key)) continue;
            taken.insert(*key);
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> WithAccessKeys(std::span<const std::string> captions) {
    std::set<char32_t> taken;
    std::vector<std::string> marked;
    marked.reserve(captions.size());
    for (const std::string& caption : captions) {
        const std::vector<Character> characters = Decode(caption);
        const auto chosen = ChooseKey(characters, taken);
        std::string out;
        out.reserve(caption.size() + 2);
        for (std::size_t i = 0; i < caption.size(); ++i) {
            if (chosen && i == characters[*chosen].offset) out += '&';
            if (caption[i] == '&') out += '&';
            out += caption[i];
        }
        marked.push_back(std::move(out));
    }
    return marked;
}

}  // namespace telvane
