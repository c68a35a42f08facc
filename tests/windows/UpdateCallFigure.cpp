// What the plugin's telemetry update costs the simulator on Windows: the call through
// the loaded DLL against a bare copy of the 388-byte record into a Windows mapping, as
// bench/plugin measures them natively (Google Benchmark is not built for Windows here).
// Under Wine the update also copies the record for native programs (NativeMirror.h);
// the figure says whether that copy was made. Prints figures, judges nothing; run by
// scripts/test-windows beside the native benchmark.
#include "shared/NamedMapping.h"
#include "tools/host/PluginHost.h"
#include "tools/host/PluginLibrary.h"
#include "tools/host/SessionModel.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

using namespace telvane;

constexpr int kBatches = 200;
constexpr int kCallsPerBatch = 20000;

// The fewest nanoseconds per call over the batches: the steadiest figure on a busy
// machine, since the calls never wait.
template <typename Call>
double BestNanosecondsPerCall(Call call) {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    double best = 1e300;
    for (int batch = 0; batch < kBatches; ++batch) {
        LARGE_INTEGER start{};
        LARGE_INTEGER end{};
        QueryPerformanceCounter(&start);
        for (int i = 0; i < kCallsPerBatch; ++i) {
            call();
        }
        QueryPerformanceCounter(&end);
        const double seconds = static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
        best = std::min(best, seconds * 1e9 / kCallsPerBatch);
    }
    return best;
}

std::string UnixShmPath(const std::string& name) { return "\\\\?\\unix\\dev\\shm\\" + name; }

struct Figures {
    double BareCopy = 0.0;        // into one mapping
    double BareCopies = 0.0;      // into as many as the plugin publishes to
    double TelemetryUpdate = 0.0;
    bool NativeCopy = false;      // the plugin made its copy for native programs
};

// Copies a new record into each of `views` per call.
double BareCopyInto(std::initializer_list<SharedTelemetryRecord*> views) {
    SharedTelemetryRecord source{};
    return BestNanosecondsPerCall([&] {
        for (SharedTelemetryRecord* view : views) {
            std::memcpy(view, &source, sizeof source);
        }
        asm volatile("" : : : "memory");  // every copy lands, as the plugin's
        source.Gear ^= 1;
    });
}

// Loads the plugin, starts it as the simulator does and measures; false when it cannot.
bool Measure(const std::string& name, Figures& figures) {
    PluginLibrary library;
    if (!library.Load(PluginPathBesideProgram())) {
        std::printf("cannot load the plugin: %s\n", library.Error().c_str());
        return false;
    }
    PluginHost host(library);
    MappingWriter target;
    MappingWriter second;
    if (!host.Create() || !target.Create(name + "-copy") || !target.Map() || !second.Create(name + "-second") ||
        !second.Map()) {
        std::printf("no plugin object, or no mapping for the bare copy\n");
        return false;
    }
    host.Startup();
    host.RealtimeBegins();
    figures.NativeCopy = GetFileAttributesA(UnixShmPath(name).c_str()) != INVALID_FILE_ATTRIBUTES;

    figures.BareCopy = BareCopyInto({target.View()});
    figures.BareCopies = figures.NativeCopy ? BareCopyInto({target.View(), second.View()}) : figures.BareCopy;
    SessionModel session(1);
    session.Advance(60.0);
    const HostTelemetry& telemetry = session.TelemetryRecord();
    InternalsPluginV3& object = *host.Object();
    figures.TelemetryUpdate = BestNanosecondsPerCall([&] { object.TelemetryUpdate(telemetry); });
    host.Shutdown();
    return true;
}

}  // namespace

int main() {
    const std::string name = "TelvaneFigure-" + std::to_string(GetCurrentProcessId());
    SetEnvironmentVariableA(kMappingNameVariable, name.c_str());
    _putenv((std::string(kMappingNameVariable) + "=" + name).c_str());
    Figures figures;
    const bool measured = Measure(name, figures);
    // A writer under Wine leaves its names for the next native opener; clear them here.
    DeleteFileA(UnixShmPath(name).c_str());
    DeleteFileA(UnixShmPath(WriterTokenName(name)).c_str());
    if (!measured) {
        return 1;
    }
    std::printf("%-44s %8.2f ns per call\n", "bare 388-byte copy", figures.BareCopy);
    if (figures.NativeCopy) {
        std::printf("%-44s %8.2f ns per call\n", "two bare copies (Windows mapping, native)", figures.BareCopies);
    }
    std::printf("%-44s %8.2f ns per call: %.2fx the bare copy, %.2fx the copies it makes\n",
                figures.NativeCopy ? "TelemetryUpdate, with the native copy" : "TelemetryUpdate",
                figures.TelemetryUpdate, figures.TelemetryUpdate / figures.BareCopy,
                figures.TelemetryUpdate / figures.BareCopies);
    return 0;
}
