// What the application keeps for the dashboard in the browser: its server, why it could
// not listen, and what it last sent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "screen/web/DashboardMessage.h"
#include "screen/web/DashboardServer.h"
#include "screen/web/page/PageFiles.h"

namespace telvane {

struct DashboardLink {
    DashboardServer server{DashboardPageFiles()};
    std::string url;                       // what a phone opens, while the server runs
    std::optional<ListenFailure> failure;  // why it does not run although it should
    std::uint32_t retryTick = 0;           // when listening is tried again
    std::optional<DashboardView> sent;     // the view last sent, while a page is open
    std::uint32_t sentTick = 0;
    std::uint64_t seq = 0;
};

}  // namespace telvane
