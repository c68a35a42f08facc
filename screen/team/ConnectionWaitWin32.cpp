#include "screen/team/ConnectionWait.h"

#include <winsock2.h>

#include <string>

#include "screen/team/SystemTextWin32.h"

namespace telvane {

ConnectionWait WaitForConnection(int socket, int milliseconds) {
    if (socket < 0) return {ConnectionProgress::Failed, "no socket"};
    const auto s = static_cast<SOCKET>(socket);
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(s, &writable);
    FD_SET(s, &failed);  // Windows tells a failed connection here, not as writable
    timeval wait{milliseconds / 1000, (milliseconds % 1000) * 1000};
    const int ready = ::select(0, nullptr, &writable, &failed, &wait);
    if (ready == 0) return {};
    if (ready == SOCKET_ERROR) return {ConnectionProgress::Failed, SystemText(WSAGetLastError())};
    int error = 0;
    int length = sizeof error;
    if (::getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0) error = WSAGetLastError();
    if (error != 0 || FD_ISSET(s, &failed)) return {ConnectionProgress::Failed, SystemText(error != 0 ? error : WSAECONNREFUSED)};
    return {ConnectionProgress::Made, {}};
}

}  // namespace telvane
