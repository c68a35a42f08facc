// The client ids the links give the broker. Two connections with the same id push each
// other off it, over and over, so an id is this panel's own: a publisher's is random (it
// keeps nothing on the broker), a watcher's is the same on every run of one installation
// (this PC and its settings file), so its session waits for it, and another PC with a
// copy of the settings file has an id of its own. Each is at most 23 bytes, the longest
// id MQTT 3.1.1 has every broker take.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace telvane {

inline constexpr std::size_t kMaxClientIdBytes = 23;

// "telvane-<role>-" and random hex digits, to 23 bytes but never fewer than 8 digits.
std::string TeamClientId(std::string_view role);

// "telvane-w-" and 13 hex digits of a hash of the team, the car and `installation`
// (the host name and the settings file's path, TeamPanel.h): the same for the same three,
// and, at 52 bits, another for any other installation of a league.
std::string WatcherClientId(std::string_view team, std::string_view car, std::string_view installation);

}  // namespace telvane
