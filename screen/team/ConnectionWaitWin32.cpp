#include "screen/team/ConnectionWait.h"

#include <winsock2.h>

#include <string>

namespace telvane {
namespace {

std::string SystemText(int error) {
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        static_cast<DWORD>(error), 0, text, sizeof text, nullptr);
    std::string reason(text, length);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) reason.pop_back();
    return reason.empty() ? "error " + std::to_string(error) : reason;
}

}  // namespace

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
