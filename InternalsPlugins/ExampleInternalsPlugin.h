// The plugin object the host drives: owns the writer's side of the shared record.
// Every object shares the library-wide record, realtime flag and mapping.
#pragma once

#include "InternalsPlugins/HostInterface.h"

namespace telvane {

class ExampleInternalsPlugin final : public InternalsPluginV3 {
public:
    ExampleInternalsPlugin() = default;
    // Runs the chain and nothing else: shutting down is the host's call.
    TELVANE_HOST_FINAL_DESTRUCTOR(ExampleInternalsPlugin);

    void Release() override;
    PluginObjectInfo* InfoObject() override;
    std::int32_t OptionCount() override;
    void* OptionByKey(std::uint32_t key) override;
    void* OptionByIndex(std::uint32_t index) override;

    // Creates or joins the mapping (and under Wine its copy for native programs,
    // shared/NativeMirror.h) and publishes the record with the alive flag set.
    void OnStartup() override;
    // Publishes the record with the alive flag cleared.
    void OnShutdown() override;
    // The flag reaches the record with the next telemetry update.
    void RealtimeBegins() override;
    void RealtimeEnds() override;
    bool WantsTelemetry() override;
    bool WantsScoring() override;

    // Captures wheels, engine and inputs, then publishes the whole record.
    void TelemetryUpdate(const HostTelemetry& telemetry) override;
    // Captures the player's vehicle and the track; published by the next telemetry update.
    void ScoringUpdate(const HostScoring& scoring) override;
};

}  // namespace telvane
