// The team view's settings as the team settings window shows and takes them: texts as
// typed, checked as a whole before any of them becomes a setting. The password is not
// among them: it goes to the secret store only (SecretStore.h).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "screen/core/Settings.h"
#include "screen/core/SettingsTable.h"

namespace telvane {

struct TeamEntry {
    bool publish = false;
    bool watch = false;
    std::string team;
    std::string car;
    std::string host;
    std::string port;
    bool tls = true;
    std::string caFile;
    std::string user;
    std::string liveHz;
    std::string staleSeconds;

    friend bool operator==(const TeamEntry&, const TeamEntry&) = default;
};

inline constexpr int kTeamLiveHzMin = 1, kTeamLiveHzMax = 20;
inline constexpr int kTeamStaleSecondsMin = 1, kTeamStaleSecondsMax = 600;

// The first rule an entry breaks, in the window's order.
enum class TeamEntryFault {
    None,
    TeamName,  // not a team name (TeamNames.h), or none while publishing or watching
    CarName,   // likewise, or none while publishing
    Broker,    // none while publishing or watching, or one with blanks inside
    Port,      // not 1 to 65535
    UserInTheClear,  // a user, whose password would cross the network unencrypted: no TLS, not this PC
    LiveHz,    // not a whole number within the bounds above
    StaleSeconds,
};

// The settings the entry is made of, in the settings file's order.
inline constexpr std::array kTeamSettings{
    Setting::TeamPublishing, Setting::TeamWatching, Setting::TeamName,   Setting::TeamCar,
    Setting::TeamBrokerHost, Setting::TeamBrokerPort, Setting::TeamTls,  Setting::TeamCaFile,
    Setting::TeamUser,       Setting::TeamLiveHz,     Setting::TeamStaleSeconds,
};

TeamEntry TeamEntryOf(const Settings& settings);

// The broker's address names this PC (localhost, 127.x.x.x or ::1), where a password
// without TLS crosses no network.
bool IsLoopbackHost(std::string_view host);

// The first rule the entry breaks, or None.
TeamEntryFault CheckTeamEntry(const TeamEntry& entry);

// Puts the entry, blanks at either end of its texts left out, into `settings` when it
// keeps every rule; otherwise leaves them as they were and says which rule it broke.
TeamEntryFault ApplyTeamEntry(const TeamEntry& entry, Settings& settings);

}  // namespace telvane
