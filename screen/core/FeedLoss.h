// Why a relay client's server frames stopped coming: what the client's watcher finds and
// what the window's notice names.
#pragma once

#include <cstdint>

namespace telvane {

enum class FeedLoss : std::uint8_t {
    None,            // frames come
    Refused,         // nothing accepts connections at the server's address and port
    ClosedByServer,  // the server ended the connection
    Silent,          // connected, or still trying, and no frame comes
    Unreachable,     // any other failure; the socket's own text says which
};

}  // namespace telvane
