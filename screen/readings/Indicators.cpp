#include "screen/readings/Indicators.h"

#include <string>

#include "screen/readings/NumberFormat.h"
#include "screen/readings/ReadoutControls.h"

namespace telvane {
namespace {

constexpr float kFloorValue = 0.001f;

float ClampPercent(float percent) {
    if (percent < 0.0001) percent = kFloorValue;
    if (percent > 100) percent = 100;
    return percent;
}

std::string Int16Text(double value) { return std::to_string(ToInt16(value)); }

// Captions of a three-state driver aid: off, low, high.
void ShowAidState(ControlSurface& surface, Ctl button, std::int16_t state,
                  const std::string& off, const std::string& low, const std::string& high) {
    if (state < 0 || state > 2) return;
    surface.setEnabled(button, state != 0);
    surface.setText(button, state == 0 ? off : state == 1 ? low : high);
}

}  // namespace

ClampedEngineAndPedals ClampEngineAndPedals(const Reading& r) {
    ClampedEngineAndPedals c;
    c.EngineRpm = r.EngineRpm;
    if (0.0001 > c.EngineRpm) c.EngineRpm = kFloorValue;
    if (c.EngineRpm > r.EngineMaxRpm) c.EngineRpm = r.EngineMaxRpm;
    c.ThrottlePercent = ClampPercent(r.ThrottlePercent);
    c.BrakePercent = ClampPercent(r.BrakePercent);
    return c;
}

ClampedEngineAndPedals ShowEngineAndPedals(ControlSurface& surface, const Reading& r) {
    surface.setEnabled(Ctl::Command1_7, r.EngineRpm > 1);
    const ClampedEngineAndPedals c = ClampEngineAndPedals(r);
    surface.setText(Ctl::ProgressBar3, Int16Text(c.EngineRpm));
    // Pattern "0" writes no decimals, so the separator does not matter.
    surface.setText(Ctl::Label35, FormatSingle(c.ThrottlePercent, Pattern::Whole, '.'));
    surface.setText(Ctl::Label36, FormatSingle(c.BrakePercent, Pattern::Whole, '.'));
    return c;
}

void ShowIgnition(ControlSurface& surface, const Reading& r) {
    surface.setEnabled(Ctl::Command1_6, r.InRealtime == 1);
}

double AverageWheelRotation(const Reading& r) {
    double sum = 0;
    int turning = 0;
    for (double rotation : r.WheelRotation) {
        if (rotation != 0) {
            sum += rotation;
            ++turning;
        }
    }
    return turning == 0 ? 0 : sum / turning;
}

double SpeedFromWheelRotation(double averageRotation) {
    constexpr double kMetresPerSecondToKmh = 3.6;
    return averageRotation * kTypicalRollingRadiusMetres * kMetresPerSecondToKmh;
}

double ShowSpeed(ControlSurface& surface, const Reading& r, SpeedSource source) {
    const double average = AverageWheelRotation(r);
    const double shown = source == SpeedSource::VehicleSpeed ? r.SpeedKmh : SpeedFromWheelRotation(average);
    const double speed = shown >= 0.0001 ? shown : 0.001;
    surface.setText(Ctl::ProgressBar4, Int16Text(speed));
    return average;
}

void ShowDriverAids(ControlSurface& surface, const Reading& r, const LanguageTexts& t) {
    surface.setEnabled(Ctl::Command1_1, r.InPits == 1);
    surface.setEnabled(Ctl::Command1_2, r.PitsState != 0);
    ShowAidState(surface, Ctl::Command1_4, r.TractionControlState, t.ButtonTc, t.ButtonTcLow,
                 t.ButtonTcHigh);
    ShowAidState(surface, Ctl::Command1_5, r.AbsState, t.ButtonAbs, t.ButtonAbsLow,
                 t.ButtonAbsHigh);
}

bool IsSlowWheel(double average, double rotation) {
    return average > 1 && average - average * 10 / 100 > rotation;
}

void ShowMarksAndBars(ControlSurface& surface, const Reading& r,
                      const ClampedEngineAndPedals& c, double average) {
    for (std::size_t w = 0; w < kWheelCount; ++w) {
        surface.setVisible(kSlowWheelMarks[w], IsSlowWheel(average, r.WheelRotation[w]));
    }
    surface.setBarMaximum(Ctl::ProgressBar3, r.EngineMaxRpm);
    surface.setBarValue(Ctl::ProgressBar3, c.EngineRpm);
    surface.setBarValue(Ctl::ProgressBar1, c.ThrottlePercent);
    surface.setBarValue(Ctl::ProgressBar2, c.BrakePercent);
    surface.setBarValue(Ctl::ProgressBar4, average);
}

}  // namespace telvane
