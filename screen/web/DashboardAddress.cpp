#include "screen/web/DashboardAddress.h"

#include <algorithm>
#include <array>

namespace telvane {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The four groups of a dotted IPv4 address of one to three digits each, at most 255.
std::optional<std::array<int, 4>> Ipv4Groups(std::string_view text) {
    std::array<int, 4> groups{};
    std::size_t group = 0, digits = 0;
    for (const char c : text) {
        if (c == '.') {
            if (digits == 0 || ++group == groups.size()) return std::nullopt;
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            if (++digits > 3) return std::nullopt;
            groups[group] = groups[group] * 10 + (c - '0');
            if (groups[group] > 255) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (group != 3 || digits == 0) return std::nullopt;
    return groups;
}

bool IsPrivate(const std::array<int, 4>& a) {
    return a[0] == 10 || (a[0] == 172 && a[1] >= 16 && a[1] <= 31) || (a[0] == 192 && a[1] == 168);
}

}  // namespace

std::optional<std::string> ListenHost(std::string_view setting) {
    const std::string_view text = Trimmed(setting);
    if (text.empty()) return "0.0.0.0";
    if (text.find(':') != std::string_view::npos) return std::string(text);
    const auto groups = Ipv4Groups(text);
    if (!groups) return std::nullopt;
    return std::to_string((*groups)[0]) + "." + std::to_string((*groups)[1]) + "." + std::to_string((*groups)[2]) +
           "." + std::to_string((*groups)[3]);
}

bool ListensEverywhere(std::string_view host) { return host == "0.0.0.0" || host == "::"; }

std::string DashboardUrl(std::string_view host, std::uint16_t port, std::span<const std::string> ownAddresses) {
    std::string shown(host);
    if (ListensEverywhere(host)) {
        const auto firstWhere = [&](auto&& wanted) -> const std::string* {
            const auto found = std::find_if(ownAddresses.begin(), ownAddresses.end(), [&](const std::string& a) {
                const auto groups = Ipv4Groups(a);
                return groups && wanted(*groups);
            });
            return found == ownAddresses.end() ? nullptr : &*found;
        };
        const std::string* lan = firstWhere(IsPrivate);
        if (lan == nullptr) lan = firstWhere([](const std::array<int, 4>& a) { return a[0] != 127 && a[0] != 0; });
        shown = lan ? *lan : "127.0.0.1";
    }
    if (shown.find(':') != std::string::npos) shown = "[" + shown + "]";
    return "http://" + shown + ":" + std::to_string(port) + "/";
}

}  // namespace telvane
