#include "InternalsPlugins/ExampleInternalsPlugin.h"

#include "InternalsPlugins/InternalsPluginInfo.h"
#include "InternalsPlugins/RecordCapture.h"
#include "shared/NamedMapping.h"

#include <cstring>

namespace telvane {
namespace {

// Library-wide state, shared by every object this library makes.
SharedTelemetryRecord RecordBuffer{};
std::int32_t RealtimeFlag = 0;
// Held until the library is unloaded, which the host does only as its process ends.
MappingWriter RecordMapping;

// Creates or joins the mapping and maps it; a second start-up keeps what it holds.
// Any failure leaves no view, and publishing is then skipped.
void AttachMapping() noexcept {
    try {
        if (RecordMapping.Create(RecordMappingName())) {
            RecordMapping.Map();
        }
    } catch (...) {
        // Only the name's string can fail (no memory): stay without a mapping.
    }
}

void Publish() {
    if (SharedTelemetryRecord* view = RecordMapping.View()) {
        std::memcpy(view, &RecordBuffer, sizeof RecordBuffer);
    }
}

}  // namespace

void ExampleInternalsPlugin::Release() { OnShutdown(); }

PluginObjectInfo* ExampleInternalsPlugin::InfoObject() { return &LibraryInfoObject(); }

std::int32_t ExampleInternalsPlugin::OptionCount() { return 0; }

void* ExampleInternalsPlugin::OptionByKey(std::uint32_t) { return nullptr; }

void* ExampleInternalsPlugin::OptionByIndex(std::uint32_t) { return nullptr; }

void ExampleInternalsPlugin::OnStartup() {
    AttachMapping();
    RealtimeFlag = 0;
    RecordBuffer.PluginAlive = 1;
    Publish();
}

void ExampleInternalsPlugin::OnShutdown() {
    RecordBuffer.PluginAlive = 0;
    Publish();
}

void ExampleInternalsPlugin::RealtimeBegins() { RealtimeFlag = 1; }

void ExampleInternalsPlugin::RealtimeEnds() { RealtimeFlag = 0; }

bool ExampleInternalsPlugin::WantsTelemetry() { return true; }

bool ExampleInternalsPlugin::WantsScoring() { return true; }

void ExampleInternalsPlugin::TelemetryUpdate(const HostTelemetry& telemetry) {
    RecordBuffer.InRealtime = RealtimeFlag;
    CaptureTelemetry(telemetry, RecordBuffer);
    Publish();
}

void ExampleInternalsPlugin::ScoringUpdate(const HostScoring& scoring) {
    CaptureScoring(scoring, RecordBuffer);
}

}  // namespace telvane
