#include "tests/support/HostSim.h"

#include <chrono>
#include <thread>

#include "shared/NamedMapping.h"

namespace telvane::testing {
namespace {

constexpr std::chrono::milliseconds kPublishingLimit{10000};

}  // namespace

HostSim::HostSim() : ChildProcess(BuiltProgram("TelvaneHostSim"), {"--speedup", "4"}) {}

bool HostSim::WaitUntilPublishing() {
    MappingReader reader;
    SharedTelemetryRecord record{};
    const auto until = std::chrono::steady_clock::now() + kPublishingLimit;
    while (std::chrono::steady_clock::now() < until && running()) {
        if (reader.Open(RecordMappingName()) && reader.Map() && reader.CopyTo(record) && record.PluginAlive == 1) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace telvane::testing
