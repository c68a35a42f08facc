// Plays the simulator's part for the plugin: loads it, creates its object and drives a
// race session through it until interrupted, the duration is over, or (--once) after
// one update pair. SIGINT and SIGTERM end the session cleanly: shut-down, destroy,
// exit status 0.
#include "tools/host/PluginHost.h"
#include "tools/host/PluginLibrary.h"
#include "tools/host/SessionModel.h"
#include "tools/host/SessionRunner.h"
#include "tools/host/SimOptions.h"
#include "shared/NamedMapping.h"

#include <atomic>
#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

std::atomic<bool> gStopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void RequestStop(int) { gStopRequested.store(true); }

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    const std::vector<std::string_view> args(argv + 1, argv + argc);
    telvane::SimOptions options;
    std::string error;
    if (!telvane::ParseSimOptions(args, options, error)) {
        std::cerr << "TelvaneHostSim: " << error << "\n" << telvane::SimUsage();
        return 2;
    }
    if (options.Help) {
        std::cout << telvane::SimUsage();
        return 0;
    }

    const std::string path = options.PluginPath.empty() ? telvane::PluginPathBesideProgram() : options.PluginPath;
    telvane::PluginLibrary library;
    if (!library.Load(path)) {
        std::cerr << "TelvaneHostSim: " << library.Error() << "\n";
        return 1;
    }
    telvane::PluginHost host(library);
    if (!host.Create()) {
        std::cerr << "TelvaneHostSim: " << path << " offers no plugin object\n";
        return 1;
    }
    std::cout << "TelvaneHostSim: " << library.Name() << ", version " << library.Version()
              << ", publishing to \"" << telvane::RecordMappingName() << "\"" << std::endl;

    telvane::SessionModel session(options.Seed);
    if (options.Once) {
        telvane::PlayOnce(host, session);
    } else {
        telvane::PlayLive(host, session, options.Run, gStopRequested);
    }
    host.Destroy();
    return 0;
}
