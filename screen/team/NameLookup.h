// The broker's name looked up the system's way (getaddrinfo, NameLookupPosix.cpp and
// NameLookupWin32.cpp). It blocks for as long as the system's resolver takes, tens of
// seconds when its DNS server does not answer, and cannot be cut short: so the link runs
// it as a PendingLookup, which it can leave behind when told to stop.
#pragma once

#include <functional>
#include <string>

namespace telvane {

struct NameLookupOutcome {
    bool found = false;
    std::string reason;  // the system's words when the name is not known
};

using NameLookup = std::function<NameLookupOutcome(const std::string& host)>;

NameLookupOutcome LookUpName(const std::string& host);

}  // namespace telvane
