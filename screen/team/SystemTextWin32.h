// Windows' own words for a system or Winsock error code.
#pragma once

#include <string>

namespace telvane {

std::string SystemText(int error);

}  // namespace telvane
