// The dashboard page's files as the program carries them (Qt resources): nothing is
// read from disk and nothing fetched, whoever asks.
#pragma once

#include <vector>

#include "screen/web/DashboardServer.h"

namespace telvane {

std::vector<PageFile> DashboardPageFiles();

}  // namespace telvane
