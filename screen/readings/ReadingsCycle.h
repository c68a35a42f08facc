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

// What the cycle reads and changes besides its own state; all of it owned by the
// application object and outliving the cycle.
struct ReadingsCycleDeps {
    const Settings& settings;  // ConnectionMode, ShowServerData, GraphicsOff, UnitSystem, DebugMode
    ConnectionFlags& flags;
    const LanguageTexts& texts;
    const UnitState& units;
    const std::int16_t& adminMode;
    ControlSurface& surface;
    ErrorReporter& reporter;
    const TickClock& clock;
    char decimalSeparator;  // the process locale's, taken once
    // Refreshes RecordCopy from the mapping view and returns it; throws when there is no view.
    std::function<const SharedTelemetryRecord&()> refreshRecord;
    // Hands a whole frame (wire bytes) to the server socket's SendData.
    std::function<void(std::string_view frame)> sendFrame;
    // Hands the cycle's reading (metric; the record's, or the frame's once one was read) to
    // the application's lap accounting, before any gate, and returns what it knows.
    std::function<LapFuelFigures(const Reading& reading)> trackLaps;
};

class ReadingsCycle {
public:
    explicit ReadingsCycle(ReadingsCycleDeps deps);

    // One cycle; a failure ends it where it happens and is reported as "Lectures".
    // True when it ran to its end.
    bool Lectures();

    // For Temps while the host is not running: sends the NotRunningFrame carrying the
    // status line under the same rule as the relay (server mode, client connected,
    // previous send complete; ReadyToSend false before the hand-over). Returns whether
    // it was sent. Throws on failure, for the caller's guard.
    bool SendNotRunningFrame();

    // Debug mode: a cycle's time is counted from here (Temps, before the record is read).
    // Returns the tick it started at.
    std::uint32_t StartTiming() { return cycleStartTick_ = d_.clock.TickCount(); }

    // Kept from one cycle to the next.
    LapFuelState& lapFuel() { return lapFuel_; }
    // Client: the body the next cycle parses, without its leading NUL, in wire bytes;
    // that cycle empties it, however its parse ends.
    std::string& receivedBody() { return receivedBody_; }
    // The vehicle the window shows, for the car-picture lookup.
    const std::string& shownVehicleName() const { return shownVehicleName_; }

private:
    void RunCycle();
    bool MayRelay() const;
    void HandOver(const std::string& frame);
    bool ReceiveFrame(Reading& reading);
    void ShowDebugLines(const Reading& reading, const LapFuelFigures& laps, bool imperial);
    void ShowVehicleAndEngineTemps(const Reading& reading);
    void ShowWheelReadouts(const Reading& reading);
    void ShowWearAndTrack(const Reading& reading);
    void ShowAmbientAndTrackTemps(const Reading& reading);

    ReadingsCycleDeps d_;
    LapFuelState lapFuel_;
    std::string shownVehicleName_;
    std::string receivedBody_;
    std::uint32_t cycleStartTick_ = 0;
};

}  // namespace telvane
