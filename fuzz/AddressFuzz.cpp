// The address rules on any text, as typed into the address dialogs or found in the
// settings file: Valid_IP, ConnectHost, the padding of an ordinary address and the port
// check.
//
// Invariants: Valid_IP reports at most one failure, under its own name, and accepts a
// text exactly when ConnectHost turns it into a dotted address of four numbers 0..255
// written plainly; every group of an accepted address reads as a whole number; a padded
// address is one Valid_IP accepts, and its plain host pads back to it; a port that
// passes is decimal text from 1 to 65535 without leading zeros, reads back as itself,
// and came from a text made only of blanks, a sign, digits and one point.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "screen/core/AddressRules.h"

namespace telvane {
namespace {

using fuzz::Require;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Plain decimal from 0 to `max` with no leading zero.
bool PlainDecimal(std::string_view text, long max) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    if (text.size() > 1 && text.front() == '0') return false;
    return std::stol(std::string(text)) <= max;
}

std::vector<std::string_view> SplitAtDots(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t dot; (dot = text.find('.')) != std::string_view::npos; text.remove_prefix(dot + 1)) {
        parts.push_back(text.substr(0, dot));
    }
    parts.push_back(text);
    return parts;
}

// Only blanks, at most one sign, digits and at most one point.
bool NumberCharacters(std::string_view text) {
    int signs = 0, points = 0, digits = 0;
    for (char c : text) {
        if (c == '+' || c == '-') ++signs;
        else if (c == '.') ++points;
        else if (IsDigit(c)) ++digits;
        else if (c != ' ' && c != '\t') return false;
    }
    return signs <= 1 && points <= 1 && digits > 0;
}

void CheckAddress(std::string_view text) {
    fuzz::ReportLog reporter;
    const bool valid = Valid_IP(text, reporter);
    Require(reporter.procedures.size() <= 1, "Valid_IP reports at most once");
    for (const std::string& procedure : reporter.procedures) {
        Require(procedure == "Valid_IP", "Valid_IP reports under its own name");
    }
    Require(!(valid && !reporter.procedures.empty()), "an accepted address is not reported");

    std::optional<std::string> host;
    try {
        host = ConnectHost(text);
    } catch (const std::invalid_argument&) {
    }
    Require(valid == host.has_value(), "ConnectHost takes exactly the addresses Valid_IP accepts");
    if (!valid) return;
    const std::vector<std::string_view> groups = SplitAtDots(*host);
    Require(groups.size() == 4, "the host has four groups");
    for (std::string_view group : groups) {
        Require(PlainDecimal(group, 255), "each group of the host is plain decimal 0..255");
    }
    for (std::string_view group : SplitAtDots(text)) {
        Require(NumberCharacters(group), "each group of an accepted address is a number");
    }
}

void CheckPadding(std::string_view text) {
    const std::optional<std::string> padded = PaddedAddress(text);
    if (!padded) return;
    fuzz::ReportLog reporter;
    Require(Valid_IP(*padded, reporter), "a padded address is a valid stored address");
    Require(PaddedAddress(ConnectHost(*padded)) == padded, "the padded address's host pads back to it");
}

void CheckPortText(std::string_view text) {
    const std::optional<std::string> port = CheckPort(text);
    if (!port) return;
    Require(PlainDecimal(*port, 65535) && *port != "0", "an accepted port is plain decimal 1..65535");
    Require(CheckPort(*port) == port, "an accepted port reads back as itself");
    Require(NumberCharacters(text), "an accepted port was written as a number");
}

}  // namespace
}  // namespace telvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace telvane;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckAddress(text);
    CheckPadding(text);
    CheckPortText(text);
    return 0;
}
