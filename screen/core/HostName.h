// This computer's name as the system knows it (gethostname, HostNamePosix.cpp; the DNS
// host name, HostNameWin32.cpp), in UTF-8; empty when the system cannot say.
#pragma once

#include <string>

namespace telvane {

std::string HostName();

}  // namespace telvane
