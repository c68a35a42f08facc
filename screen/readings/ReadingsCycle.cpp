#include "screen/readings/ReadingsCycle.h"

#include <utility>

#include "screen/readings/AlarmColors.h"
#include "screen/readings/Indicators.h"
#include "screen/readings/NumberFormat.h"
#include "screen/readings/ReadingFromRecord.h"
#include "screen/readings/ReadoutControls.h"
#include "screen/readings/TelemetryFrame.h"

namespace telvane {
namespace {

std::string RoundedText(float value) { return IntegerText(RoundHalfEven(value)); }

// Empties the received body however its parse ends: a body is shown at most once.
class ConsumeOnExit {
public:
    explicit ConsumeOnExit(std::string& body) : body_(body) {}
    ~ConsumeOnExit() { body_.clear(); }
    ConsumeOnExit(const ConsumeOnExit&) = delete;
    ConsumeOnExit& operator=(const ConsumeOnExit&) = delete;

private:
    std::string& body_;
};

}  // namespace

ReadingsCycle::ReadingsCycle(ReadingsCycleDeps deps) : d_(std::move(deps)) {}

bool ReadingsCycle::Lectures() {
    return Guarded(d_.reporter, "Lectures", [this] { RunCycle(); });
}

bool ReadingsCycle::SendNotRunningFrame() {
    if (!MayRelay()) return false;
    HandOver(NotRunningFrame(d_.surface.text(Ctl::Label1)));
    return true;
}

bool ReadingsCycle::MayRelay() const {
    return d_.settings.ConnectionMode == ConnectionMode::Server && d_.flags.ServerConnected &&
           d_.flags.ReadyToSend;
}

void ReadingsCycle::HandOver(const std::string& frame) {
    // At most one frame in flight: cleared before the hand-over, set again when the
    // socket reports the send complete.
    d_.flags.ReadyToSend = false;
    d_.sendFrame(frame);
}

void ReadingsCycle::RunCycle() {
    const Settings& s = d_.settings;
    ControlSurface& surface = d_.surface;
    const char sep = d_.decimalSeparator;

    Reading reading;
    bool haveReading = false;
    if (s.ConnectionMode == ConnectionMode::None || s.ConnectionMode == ConnectionMode::Server) {
        reading = ReadingFromRecord(d_.refreshRecord());
        haveReading = true;
    }
    if (MayRelay()) {
        HandOver(BuildFrame(reading, lapFuel_.PositionCaptionNumber,
                            surface.text(Ctl::Label1), sep));
    }
    if (s.ConnectionMode == ConnectionMode::Client && d_.flags.ClientConnected) haveReading = ReceiveFrame(reading);
    // An empty reading (no frame) is no sample of a car.
    const LapFuelFigures laps = haveReading ? d_.trackLaps(reading) : LapFuelFigures{};
    if (s.ConnectionMode == ConnectionMode::Server && !s.ShowServerData) return;

    const bool imperial = IsImperial(s.UnitSystem);
    if (imperial) ConvertToImperial(reading);

    const ClampedEngineAndPedals clamped = ShowEngineAndPedals(surface, reading);
    ShowIgnition(surface, reading);
    if (s.DebugMode) ShowDebugLines(reading, laps, imperial);
    if (!PassRealtimeGate(reading, d_.adminMode)) return;

    ShowPositionCaption(surface, reading, lapFuel_);
    ShowVehicleAndEngineTemps(reading);
    ShowLapAndFuel(surface, reading, laps, d_.units, imperial, d_.texts, sep);

    ShowWheelReadouts(reading);
    const double averageRotation = ShowSpeed(
        surface, reading, s.ConnectionMode == ConnectionMode::Client ? SpeedSource::WheelEstimate : SpeedSource::VehicleSpeed);
    ShowWearAndTrack(reading);
    ShowDriverAids(surface, reading, d_.texts);
    ShowAmbientAndTrackTemps(reading);

    if (!s.GraphicsOff) {
        ApplyAlarmColors(surface, reading, d_.units.Thresholds);
        ShowMarksAndBars(surface, reading, clamped, averageRotation);
    }
    if (s.DebugMode) {
        surface.setText(Ctl::DebugLabel20,
                        std::to_string(d_.clock.TickCount() - cycleStartTick_));
    }
}

bool ReadingsCycle::ReceiveFrame(Reading& reading) {
    const ConsumeOnExit consume(receivedBody_);
    const FrameSlots fields = SplitFrameBody(receivedBody_);
    // Any other count is ignored without a report; the cycle shows an empty reading.
    if (fields.count != kFrameFieldCount) return false;
    d_.surface.setText(Ctl::Label1, FrameStatus(fields));
    ReadFrameFields(fields, reading, lapFuel_.PositionCaptionNumber);
    return true;
}

void ReadingsCycle::ShowDebugLines(const Reading& r, const LapFuelFigures& laps, bool imperial) {
    ControlSurface& surface = d_.surface;
    const char sep = d_.decimalSeparator;
    surface.setText(Ctl::DebugLabel1, "Ultima Volta: " + SingleText(r.LastLapTime, sep));
    surface.setText(Ctl::DebugLabel2, "Regvolta: " + SingleText(laps.LapStartCount, sep));
    surface.setText(Ctl::DebugLabel3, "Benzina: " + SingleText(r.Fuel, sep));
    const auto startFuel = static_cast<float>(FuelInDisplayUnits(laps.LapStartFuel, imperial));
    surface.setText(Ctl::DebugLabel4, "Benzina inicial: " + SingleText(startFuel, sep));
    surface.setText(Ctl::DebugLabel5, "Numero Volta: " + std::to_string(r.LapCount));
    surface.setText(Ctl::DebugLabel6, "Contacte: " + std::to_string(r.InRealtime));
}

void ReadingsCycle::ShowVehicleAndEngineTemps(const Reading& r) {
    d_.surface.setText(Ctl::Label30, r.VehicleName);
    shownVehicleName_ = r.VehicleName;
    d_.surface.setText(Ctl::Label17, RoundedText(r.WaterTemp));
    d_.surface.setText(Ctl::Label18, RoundedText(r.OilTemp));
}

void ReadingsCycle::ShowWheelReadouts(const Reading& r) {
    ControlSurface& surface = d_.surface;
    surface.setText(Ctl::Label14, std::to_string(r.Gear));
    for (std::size_t i = 0; i < r.TyreTemp.size(); ++i) {
        surface.setText(kTyreTempBoxes[i], RoundedText(r.TyreTemp[i]));
    }
    for (std::size_t w = 0; w < kWheelCount; ++w) {
        surface.setText(kPressureBoxes[w], RoundedText(r.TyrePressure[w]) + d_.units.PressureUnitLabel);
    }
    for (std::size_t w = 0; w < kWheelCount; ++w) {
        surface.setText(kBrakeTempBoxes[w], RoundedText(r.BrakeTemp[w]) + d_.units.TempUnitLabel);
    }
}

void ReadingsCycle::ShowWearAndTrack(const Reading& r) {
    for (std::size_t w = 0; w < kWheelCount; ++w) {
        const double wear = r.TyreWear[w] == 0 ? 1 : r.TyreWear[w];
        d_.surface.setText(kWearBoxes[w],
                           FormatDouble((1 - wear) * 320, Pattern::OneDecimal, d_.decimalSeparator));
    }
    d_.surface.setText(Ctl::Label28, r.TrackName);
}

void ReadingsCycle::ShowAmbientAndTrackTemps(const Reading& r) {
    const auto shown = [this](float temp) {
        return FormatDouble(RoundHalfEven(temp), Pattern::TwoDigits, d_.decimalSeparator) +
               d_.units.TempUnitLabel;
    };
    d_.surface.setText(Ctl::Label41, "Amb: " + shown(r.AmbientTemp));
    d_.surface.setText(Ctl::Label42, "Tr: " + shown(r.TrackTemp));
}

}  // namespace telvane
