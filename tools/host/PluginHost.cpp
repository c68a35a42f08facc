/*
 * Owns at most one plugin object and relays the host's events to it. Create comes first, then
 * Startup, which stores the two wants flags; until then telemetry and scoring are dropped. Destroy
 * does not call OnShutdown, so an orderly end is Shutdown followed by Destroy.
 */
#include "tools/host/PluginHost.h"

namespace telvane {

bool PluginHost::Create() {
    Destroy();
    PluginObjectInfo* info = library_.IsLoaded() ? library_.ObjectInfo(0) : nullptr;
    if (info == nullptr) {
        return false;
    }
    // The info object of a version-3 plugin makes an object of the third version.
    object_ = static_cast<InternalsPluginV3*>(info->CreateObject());
    return object_ != nullptr;
}

void PluginHost::Startup() {
    if (object_ == nullptr) {
        return;
    }
    object_->OnStartup();
    wantsTelemetry_ = object_->WantsTelemetry();
    wantsScoring_ = object_->WantsScoring();
}

void PluginHost::RealtimeBegins() {
    if (object_ != nullptr) {
        object_->RealtimeBegins();
    }
}

void PluginHost::RealtimeEnds() {
    if (object_ != nullptr) {
        object_->RealtimeEnds();
    }
}

void PluginHost::Telemetry(const HostTelemetry& telemetry) {
    if (object_ != nullptr && wantsTelemetry_) {
        object_->TelemetryUpdate(telemetry);
    }
}

void PluginHost::Scoring(const HostScoring& scoring) {
    if (object_ != nullptr && wantsScoring_) {
        object_->ScoringUpdate(scoring);
    }
}

void PluginHost::Shutdown() {
    if (object_ != nullptr) {
        object_->OnShutdown();
    }
}

// The object's code lives in the library, which has to stay loaded until this has run.
void PluginHost::Destroy() {
#if defined(_WIN32)
    // The Windows host destroys through position 0, the scalar deleting destructor.
    if (object_ != nullptr) {
        // The 1 asks the destructor to free the memory as well.
        object_->ScalarDeletingDtor(1);
    }
#else
    delete object_;
#endif
    object_ = nullptr;
    wantsTelemetry_ = false;
    wantsScoring_ = false;
}

}  // namespace telvane
