#include "InternalsPlugins/ExampleInternalsPlugin.h"

#include "InternalsPlugins/InternalsPluginInfo.h"
#include "InternalsPlugins/PluginNotice.h"
#include "InternalsPlugins/RecordCapture.h"
#include "shared/NamedMapping.h"
#include "shared/NativeMirror.h"

#include <cstring>

namespace telvane {
namespace {

// Library-wide state, shared by every object this library makes.
SharedTelemetryRecord RecordBuffer{};
std::int32_t RealtimeFlag = 0;
// Held until the library is unloaded, which the host does only as its process ends.
MappingWriter RecordMapping;
// Under Wine, the same record where native Linux programs look for it.
NativeMirror RecordMirror;

// Opens the copy for native programs under Wine, or tells why it publishes without one:
// the first writer keeps the native record (shared/WriterLiveness.h, 1).
void AttachMirror(const std::string& name) {
    switch (RecordMirror.Open(name)) {
    case MirrorOpen::Yielded:
        PluginNotice("/dev/shm/" + name + " is another simulator's; publishing to the Windows mapping only");
        break;
    case MirrorOpen::Failed:
        PluginNotice("cannot publish to /dev/shm/" + name + "; publishing to the Windows mapping only");
        break;
    case MirrorOpen::Open:
    case MirrorOpen::NotUnderWine:
        break;
    }
}

// Creates or joins the mapping and maps it; a second start-up keeps what it holds.
// Any failure leaves no view, and publishing is then skipped.
void AttachMapping() noexcept {
    try {
        const std::string name = RecordMappingName();
        if (RecordMapping.Create(name)) {
            RecordMapping.Map();
        } else if (RecordMapping.Yielded()) {
            PluginNotice("\"" + name + "\" is published by a simulator under Wine; this one publishes nothing");
        }
        AttachMirror(name);
    } catch (...) {
        // Only the strings can fail (no memory): stay without what is not had yet.
    }
}

void CopyInto(SharedTelemetryRecord* view) {
    if (view != nullptr) {
        std::memcpy(view, &RecordBuffer, sizeof RecordBuffer);
    }
}

void Publish() {
    CopyInto(RecordMapping.View());
    CopyInto(RecordMirror.View());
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
