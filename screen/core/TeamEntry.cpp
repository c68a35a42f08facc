#include "screen/core/TeamEntry.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "screen/core/AddressRules.h"
#include "screen/core/TeamNames.h"

namespace telvane {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Digits only, within [low, high].
std::optional<int> WholeWithin(std::string_view text, int low, int high) {
    text = Trimmed(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '-' || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

// An optional name: none, or one that keeps the rule.
bool NameFits(std::string_view name, bool required) { return name.empty() ? !required : IsTeamName(name); }

}  // namespace

TeamEntry TeamEntryOf(const Settings& s) {
    TeamEntry e;
    e.publish = s.TeamPublishing;
    e.watch = s.TeamWatching;
    e.team = s.TeamName;
    e.car = s.TeamCar;
    e.host = s.TeamBrokerHost;
    e.port = s.TeamBrokerPort.text();
    e.tls = s.TeamTls;
    e.caFile = s.TeamCaFile;
    e.user = s.TeamUser;
    e.liveHz = std::to_string(s.TeamLiveHz);
    e.staleSeconds = std::to_string(s.TeamStaleSeconds);
    return e;
}

TeamEntryFault CheckTeamEntry(const TeamEntry& e) {
    const bool linked = e.publish || e.watch;
    const std::string_view host = Trimmed(e.host);
    if (!NameFits(Trimmed(e.team), linked)) return TeamEntryFault::TeamName;
    if (!NameFits(Trimmed(e.car), e.publish)) return TeamEntryFault::CarName;
    if ((linked && host.empty()) || std::any_of(host.begin(), host.end(), [](char c) { return c == ' ' || c == '\t'; })) {
        return TeamEntryFault::Broker;
    }
    if (!CheckPort(e.port)) return TeamEntryFault::Port;
    if (!WholeWithin(e.liveHz, kTeamLiveHzMin, kTeamLiveHzMax)) return TeamEntryFault::LiveHz;
    if (!WholeWithin(e.staleSeconds, kTeamStaleSecondsMin, kTeamStaleSecondsMax)) return TeamEntryFault::StaleSeconds;
    return TeamEntryFault::None;
}

TeamEntryFault ApplyTeamEntry(const TeamEntry& e, Settings& s) {
    if (const TeamEntryFault fault = CheckTeamEntry(e); fault != TeamEntryFault::None) return fault;
    s.TeamPublishing = e.publish;
    s.TeamWatching = e.watch;
    s.TeamName = Trimmed(e.team);
    s.TeamCar = Trimmed(e.car);
    s.TeamBrokerHost = Trimmed(e.host);
    s.TeamBrokerPort = PortFromText(*CheckPort(e.port));
    s.TeamTls = e.tls;
    s.TeamCaFile = Trimmed(e.caFile);
    s.TeamUser = Trimmed(e.user);
    s.TeamLiveHz = static_cast<std::int16_t>(*WholeWithin(e.liveHz, kTeamLiveHzMin, kTeamLiveHzMax));
    s.TeamStaleSeconds = static_cast<std::int16_t>(*WholeWithin(e.staleSeconds, kTeamStaleSecondsMin, kTeamStaleSecondsMax));
    return TeamEntryFault::None;
}

}  // namespace telvane
