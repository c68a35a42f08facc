#include "screen/team/NameLookup.h"

#include <netdb.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace telvane {

// Asked as libmosquitto asks, so that a name found here is one it finds too.
NameLookupOutcome LookUpName(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0) return {false, rc == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(rc)};
    ::freeaddrinfo(found);
    return {true, {}};
}

}  // namespace telvane
