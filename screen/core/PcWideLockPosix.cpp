#include "screen/core/PcWideLock.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace telvane {

PcWideLock::PcWideLock(const std::string& name) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string abstract = "telvane-lock-" + name;  // after the leading NUL: no file
    const std::size_t length = std::min(abstract.size(), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, abstract.data(), length);
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0) {
        handle_ = fd;
        return;
    }
    taken_ = errno != EADDRINUSE;
    ::close(fd);
}

PcWideLock::~PcWideLock() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

}  // namespace telvane
