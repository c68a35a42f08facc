#include "screen/team/NameLookup.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include "screen/team/SystemTextWin32.h"

namespace telvane {

// Asked as libmosquitto asks, so that a name found here is one it finds too. Winsock is
// started for the call itself (it counts its users), as the lookup's worker may outlive
// every client of libmosquitto's.
NameLookupOutcome LookUpName(const std::string& host) {
    WSADATA data;
    if (const int rc = WSAStartup(MAKEWORD(2, 2), &data); rc != 0) return {false, SystemText(rc)};
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    // Not gai_strerror, whose one buffer two links' lookups would share.
    NameLookupOutcome outcome{rc == 0, rc == 0 ? std::string() : SystemText(rc)};
    if (found != nullptr) ::freeaddrinfo(found);
    WSACleanup();
    return outcome;
}

}  // namespace telvane
