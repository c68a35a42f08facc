// Why a socket's last operation failed, in the kinds that the window explains to the
// user; for every other kind the system's own text says what happened.
#pragma once

#include <cstdint>

namespace telvane {

enum class SocketFailure : std::uint8_t {
    None,              // nothing failed since the socket was last closed or succeeded
    PermissionDenied,  // the system does not let this user bind the port
    AddressInUse,      // another socket holds the port
    Refused,           // nothing accepts connections at the address and port
    ClosedByPeer,      // the other end closed the connection
    TimedOut,          // the attempt or the connection timed out
    Other,
};

}  // namespace telvane
