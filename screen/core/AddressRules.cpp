#include "screen/core/AddressRules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "screen/core/Cp1252.h"

namespace telvane {
namespace {

constexpr std::size_t kAddressLength = 15;
constexpr std::size_t kGroupLength = 3;
constexpr std::array<std::size_t, 4> kGroupStarts{0, 4, 8, 12};  // counted from 0
constexpr std::array<std::size_t, 3> kDotPositions{3, 7, 11};
constexpr double kMaxPort = 65535;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

// The whole text as a number, by the grammar in the header; nullopt otherwise.
std::optional<double> ReadNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);  // from_chars takes no '+'
    std::size_t i = (!plus && !text.empty() && text.front() == '-') ? 1 : 0;
    const std::size_t integerStart = i;
    i = SkipDigits(text, i);
    if (i == integerStart) return std::nullopt;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionStart = i + 1;
        i = SkipDigits(text, fractionStart);
        if (i == fractionStart) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Byte offset where each UTF-8 character starts, plus the end of the text.
std::vector<std::size_t> CharacterOffsets(std::string_view utf8) {
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) offsets.push_back(i);
    }
    offsets.push_back(utf8.size());
    return offsets;
}

// An address cut into its characters; only built for texts of the address length.
struct AddressText {
    std::string_view text;
    std::vector<std::size_t> offsets;

    std::string_view Characters(std::size_t first, std::size_t count) const {
        return text.substr(offsets[first], offsets[first + count] - offsets[first]);
    }
};

std::optional<AddressText> CutAddress(std::string_view text) {
    // Characters are counted on UTF-8; a stray byte would otherwise hide in a group.
    if (!IsValidUtf8(text)) return std::nullopt;
    AddressText address{text, CharacterOffsets(text)};
    if (address.offsets.size() - 1 != kAddressLength) return std::nullopt;
    return address;
}

// The four groups as numbers; throws when one is no number at all.
std::array<double, 4> ReadGroups(const AddressText& address) {
    std::array<double, 4> groups{};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto value = ReadNumber(address.Characters(kGroupStarts[g], kGroupLength));
        if (!value) throw std::invalid_argument("address group is not a number");
        groups[g] = *value;
    }
    return groups;
}

bool DotsInPlace(const AddressText& address) {
    return std::all_of(kDotPositions.begin(), kDotPositions.end(),
                       [&](std::size_t p) { return address.Characters(p, 1) == "."; });
}

bool IsAddressByte(double value) {
    return value >= 0 && value <= 255 && value == std::trunc(value);
}

bool AllAddressBytes(const std::array<double, 4>& groups) {
    return std::all_of(groups.begin(), groups.end(), IsAddressByte);
}

}  // namespace

bool Valid_IP(std::string_view text, ErrorReporter& reporter) {
    bool valid = false;
    Guarded(reporter, "Valid_IP", [&] {
        const auto address = CutAddress(text);
        if (!address) return;
        const auto groups = ReadGroups(*address);
        valid = DotsInPlace(*address) && AllAddressBytes(groups);
    });
    return valid;
}

std::optional<std::string> PaddedAddress(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::string padded;
    int groups = 0;
    while (groups < 4) {
        std::size_t digits = 0;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
        if (digits == 0 || digits > 3 || std::stoi(std::string(text.substr(0, digits))) > 255) return std::nullopt;
        padded += std::string(3 - digits, '0') + std::string(text.substr(0, digits));
        text.remove_prefix(digits);
        if (++groups < 4) {
            if (text.empty() || text.front() != '.') return std::nullopt;
            padded += '.';
            text.remove_prefix(1);
        }
    }
    if (!text.empty()) return std::nullopt;
    return padded;
}

std::optional<std::string> CheckPort(std::string_view text) {
    const auto value = ReadNumber(text);
    if (!value || *value < 0 || *value > kMaxPort) return std::nullopt;
    // nearbyint rounds halves to even in the default rounding mode.
    const long port = static_cast<long>(std::nearbyint(*value));
    if (port < 1) return std::nullopt;
    return std::to_string(port);
}

std::string ConnectHost(std::string_view serverAddress) {
    const auto address = CutAddress(serverAddress);
    if (!address) throw std::invalid_argument("server address is not 15 characters long");
    const auto groups = ReadGroups(*address);
    if (!DotsInPlace(*address) || !AllAddressBytes(groups)) {
        throw std::invalid_argument("server address is not a valid address");
    }
    std::string host;
    for (double group : groups) {
        if (!host.empty()) host += '.';
        host += std::to_string(static_cast<int>(group));
    }
    return host;
}

}  // namespace telvane
