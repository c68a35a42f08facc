// The wait for a TCP connection that libmosquitto started without blocking
// (mosquitto_connect_async): in short turns on the link's own thread, so that a link told
// to stop, or one whose broker's address swallows packets, is not held for the system's
// connect timeout. The socket is libmosquitto's (mosquitto_socket).
#pragma once

#include <string>

namespace telvane {

enum class ConnectionProgress {
    Made,
    Failed,   // refused, unreachable, timed out by the system
    Pending,  // not yet after the wait
};

struct ConnectionWait {
    ConnectionProgress progress = ConnectionProgress::Pending;
    std::string reason;  // the system's words for a failure
};

ConnectionWait WaitForConnection(int socket, int milliseconds);

}  // namespace telvane
