#include "screen/core/TeamEntry.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "screen/core/AddressRules.h"
#include "screen/core/TeamNames.h"
#include "screen/core/TypedNumber.h"

namespace telvane {
namespace {

// An optional name: none, or one that keeps the rule.
bool NameFits(std::string_view name, bool required) { return name.empty() ? !required : IsTeamName(name); }

}  // namespace

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "::1") return true;
    // 127.0.0.0/8 written as four numbers; anything else is a name that could resolve anywhere.
    if (!host.starts_with("127.")) return false;
    int dots = 0;
    for (const char c : host) {
        if (c == '.') ++dots;
        else if (c < '0' || c > '9') return false;
    }
    return dots == 3 && !host.ends_with('.') && host.find("..") == std::string_view::npos;
}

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
    const std::string_view host = WithoutBlanks(e.host);
    if (!NameFits(WithoutBlanks(e.team), linked)) return TeamEntryFault::TeamName;
    if (!NameFits(WithoutBlanks(e.car), e.publish)) return TeamEntryFault::CarName;
    if ((linked && host.empty()) || std::any_of(host.begin(), host.end(), [](char c) { return c == ' ' || c == '\t'; })) {
        return TeamEntryFault::Broker;
    }
    if (!CheckPort(e.port)) return TeamEntryFault::Port;
    if (linked && !e.tls && !WithoutBlanks(e.user).empty() && !IsLoopbackHost(host)) return TeamEntryFault::UserInTheClear;
    if (!TypedWhole(e.liveHz, kTeamLiveHzMin, kTeamLiveHzMax)) return TeamEntryFault::LiveHz;
    if (!TypedWhole(e.staleSeconds, kTeamStaleSecondsMin, kTeamStaleSecondsMax)) return TeamEntryFault::StaleSeconds;
    return TeamEntryFault::None;
}

TeamEntryFault ApplyTeamEntry(const TeamEntry& e, Settings& s) {
    if (const TeamEntryFault fault = CheckTeamEntry(e); fault != TeamEntryFault::None) return fault;
    s.TeamPublishing = e.publish;
    s.TeamWatching = e.watch;
    s.TeamName = WithoutBlanks(e.team);
    s.TeamCar = WithoutBlanks(e.car);
    s.TeamBrokerHost = WithoutBlanks(e.host);
    s.TeamBrokerPort = PortFromText(*CheckPort(e.port));
    s.TeamTls = e.tls;
    s.TeamCaFile = WithoutBlanks(e.caFile);
    s.TeamUser = WithoutBlanks(e.user);
    s.TeamLiveHz = static_cast<std::int16_t>(*TypedWhole(e.liveHz, kTeamLiveHzMin, kTeamLiveHzMax));
    s.TeamStaleSeconds = static_cast<std::int16_t>(*TypedWhole(e.staleSeconds, kTeamStaleSecondsMin, kTeamStaleSecondsMax));
    return TeamEntryFault::None;
}

}  // namespace telvane
