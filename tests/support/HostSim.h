// The host simulator with the real plugin, publishing to this test's mapping name at a
// quick pace, so the car leaves its garage within a second.
#pragma once

#include "tests/support/ChildProcess.h"

namespace telvane::testing {

class HostSim : public ChildProcess {
public:
    HostSim();
    // Waits until the record says the plugin is alive.
    bool WaitUntilPublishing();
};

}  // namespace telvane::testing
