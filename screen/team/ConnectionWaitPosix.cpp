#include "screen/team/ConnectionWait.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace telvane {

ConnectionWait WaitForConnection(int socket, int milliseconds) {
    if (socket < 0) return {ConnectionProgress::Failed, "no socket"};
    pollfd watched{socket, POLLOUT, 0};
    const int ready = ::poll(&watched, 1, milliseconds);
    if (ready == 0 || (ready < 0 && errno == EINTR)) return {};
    if (ready < 0) return {ConnectionProgress::Failed, std::strerror(errno)};
    // Writable, or in error: the connection's outcome is the socket's pending error.
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error != 0) return {ConnectionProgress::Failed, std::strerror(error)};
    return {ConnectionProgress::Made, {}};
}

}  // namespace telvane
