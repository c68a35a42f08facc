// Drives one plugin object the way the simulator does: create it through info object
// 0, start it up, ask what it wants, pass realtime changes and updates, shut it down
// and destroy it through its destructor.
#pragma once

#include "InternalsPlugins/HostInterface.h"
#include "tools/host/PluginLibrary.h"

namespace telvane {

class PluginHost {
public:
    explicit PluginHost(const PluginLibrary& library) : library_(library) {}
    ~PluginHost() { Destroy(); }
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // Creates the object; false when the library offers no info object 0 or no object.
    bool Create();
    InternalsPluginV3* Object() const { return object_; }

    // OnStartup, then asks whether the object wants telemetry and scoring.
    void Startup();
    void RealtimeBegins();
    void RealtimeEnds();
    // Passed on only when the object asked for them at start-up.
    void Telemetry(const HostTelemetry& telemetry);
    void Scoring(const HostScoring& scoring);
    void Shutdown();
    // Destroys the object through its destructor; nothing happens without one.
    void Destroy();

private:
    const PluginLibrary& library_;
    InternalsPluginV3* object_ = nullptr;
    bool wantsTelemetry_ = false;
    bool wantsScoring_ = false;
};

}  // namespace telvane
