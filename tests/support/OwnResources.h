// Ports and mapping names of one test's own, so tests can run side by side.
#pragma once

#include <cstdint>
#include <string>

namespace telvane::testing {

// A port that nobody listens on at this moment: the system picks it for a listener on
// 127.0.0.1, which is closed again at once.
std::uint16_t FreeLoopbackPort();

// Sets TELVANE_MAPPING_NAME, which this process and the programs it starts read, to a
// name of this test's own; returns it.
std::string UseOwnMappingName();

}  // namespace telvane::testing
