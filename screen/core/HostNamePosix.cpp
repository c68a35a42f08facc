#include "screen/core/HostName.h"

#include <unistd.h>

#include <array>

namespace telvane {

std::string HostName() {
    std::array<char, 256> name{};
    if (::gethostname(name.data(), name.size() - 1) != 0) return {};
    return std::string(name.data());
}

}  // namespace telvane
