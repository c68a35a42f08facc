// Lectures: one readings cycle, from a fresh record copy or a received frame to every
// readout, colour, bar and indicator of the main window, through the control surface.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "screen/core/ConnectionFlags.h"
#include "screen/core/ControlSurface.h"
#include "screen/core/ErrorReporter.h"
#include "screen/core/LanguageTexts.h"
#include "screen/core/Settings.h"
#include "screen/core/TickClock.h"
#include "screen/readings/LapFuel.h"
#include "screen/readings/Reading.h"
#include "screen/readings/Units.h"
#include "shared/SharedTelemetryRecord.h"

namespace telvane {

// What the cycle reads and changes; all of it owned by the application object and
// outliving the cycle.
struct ReadingsCycleDeps {
    const Settings& settings;  // ConnectionMode, ShowServerData, GraphicsOff, UnitSystem, DebugMode
    ConnectionFlags& flags;
    const LanguageTexts& texts;
    const UnitState& units;
    LapFuelState& lapFuel;
    const std::int16_t& adminMode;
    ControlSurface& surface;
    ErrorReporter& reporter;
    const TickClock& clock;
    const std::uint32_t& cycleStartTick;
    char decimalSeparator;          // the process locale's, taken once
    std::string& shownVehicleName;  // read by the car-picture lookup
    std::string& receivedBody;      // client: body without its leading NUL, wire bytes
    // Refreshes RecordCopy from the mapping view and returns it; throws when there is no view.
    std::function<const SharedTelemetryRecord&()> refreshRecord;
    // Hands a whole frame (wire bytes) to the server socket's SendData.
    std::function<void(std::string_view frame)> sendFrame;
};

class ReadingsCycle {
public:
    explicit ReadingsCycle(ReadingsCycleDeps deps);

    // One cycle; a failure ends it where it happens and is reported as "Lectures".
    void Lectures();

    // For Temps while the host is not running: sends the NotRunningFrame carrying the
    // status line under the same rule as the relay (server mode, client connected,
    // previous send complete; ReadyToSend false before the hand-over). Returns whether
    // it was sent. Throws on failure, for the caller's guard.
    bool SendNotRunningFrame();

private:
    void RunCycle();
    bool MayRelay() const;
    void HandOver(const std::string& frame);
    void ReceiveFrame(Reading& reading);
    void ShowDebugLines(const Reading& reading, bool imperial);
    void ShowVehicleAndEngineTemps(const Reading& reading);
    void ShowWheelReadouts(const Reading& reading);
    void ShowWearAndTrack(const Reading& reading);
    void ShowAmbientAndTrackTemps(const Reading& reading);

    ReadingsCycleDeps d_;
};

}  // namespace telvane
