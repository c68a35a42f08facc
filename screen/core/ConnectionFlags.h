// Connection flags that the cycle, the readings and the socket events share.
#pragma once

namespace telvane {

struct ConnectionFlags {
    bool ServerConnected = false;  // TCPServer carries a connection
    bool ClientConnected = false;  // TCPClient is connected to the server
    bool ReadyToSend = false;      // the server may hand the next frame to its socket
};

}  // namespace telvane
