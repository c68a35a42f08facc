// What the panel does with the relay: nothing, serve its readings to one client, or show
// a server's readings. Stored under TipusConexio as these numbers.
#pragma once

#include <cstdint>

namespace telvane {

// Any other stored number (a hand-edited file) is kept as it is and written back
// unchanged: it checks no menu item and takes part in neither side of the relay.
enum class ConnectionMode : std::int16_t { None = 0, Server = 1, Client = 2 };

// The number TipusConexio stores for the mode.
constexpr std::int16_t StoredNumber(ConnectionMode mode) { return static_cast<std::int16_t>(mode); }

}  // namespace telvane
