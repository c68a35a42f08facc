#include "fuzz/CycleRig.h"

namespace telvane::fuzz {

CycleRig::CycleRig(ConnectionMode connectionMode, std::string_view unitSystem, bool debugMode,
                   std::int16_t adminModeValue)
    : adminMode(adminModeValue),
      cycle_(ReadingsCycleDeps{settings, flags, texts, units, adminMode, surface, reporter, clock_, ',',
                               [this]() -> const SharedTelemetryRecord& {
                                   Require(record_ != nullptr, "only local and server cycles read the record");
                                   return *record_;
                               },
                               [this](std::string_view frame) { sent.emplace_back(frame); },
                               // Any number the reading brings goes through the fuel-used readout too.
                               [](const Reading& r) {
                                   return LapFuelFigures{r.Fuel, r.Fuel, static_cast<float>(r.LapCount)};
                               }}) {
    settings.ConnectionMode = connectionMode;
    settings.UnitSystem = unitSystem;
    settings.DebugMode = debugMode;
    flags.ServerConnected = connectionMode == ConnectionMode::Server;
    flags.ReadyToSend = connectionMode == ConnectionMode::Server;
    flags.ClientConnected = connectionMode == ConnectionMode::Client;
    ApplyUnitSystem(units, settings.UnitSystem, settings.Thresholds);
    surface.setText(Ctl::Label1, "Running");
}

void CycleRig::Lectures(const SharedTelemetryRecord* record) {
    reporter.procedures.clear();
    record_ = record;
    cycle_.Lectures();
}

void CycleRig::RequireReportsOnlyLectures() const {
    Require(reporter.procedures.size() <= 1, "a cycle reports at most one failure");
    for (const std::string& procedure : reporter.procedures) {
        Require(procedure == "Lectures", "a cycle's failures are reported as Lectures");
    }
}

}  // namespace telvane::fuzz
