#include "tests/support/HeldRecord.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace telvane::testing {

void HoldOnAWholeRecord(const ChildProcess& host, const MappingReader& reader, SharedTelemetryRecord& record) {
    host.Signal(SIGSTOP);
    while (!reader.CopyTo(record)) {
        host.Signal(SIGCONT);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        host.Signal(SIGSTOP);
    }
}

}  // namespace telvane::testing
