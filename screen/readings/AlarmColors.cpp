#include "screen/readings/AlarmColors.h"

#include <cmath>

#include "screen/readings/ReadoutControls.h"

namespace telvane {

Rgb AlarmColor(float value, std::int16_t lower, std::int16_t upper) {
    const auto lo = static_cast<float>(lower);
    const auto hi = static_cast<float>(upper);
    Rgb colour{};
    if (value < lo || std::isnan(value)) colour = kColdColor;
    if (value >= hi) colour = kHotColor;
    if (value >= lo && value < hi) colour = kGoodColor;
    return colour;
}

void ApplyAlarmColor(ControlSurface& surface, Ctl box, float value, std::int16_t lower,
                     std::int16_t upper) {
    surface.setBackground(box, AlarmColor(value, lower, upper));
}

void ApplyAlarmColors(ControlSurface& surface, const Reading& r, const ThresholdSettings& t) {
    ApplyAlarmColor(surface, Ctl::Label18, r.OilTemp, t.EngineTempMin, t.EngineTempMax);
    ApplyAlarmColor(surface, Ctl::Label17, r.WaterTemp, t.EngineTempMin, t.EngineTempMax);
    for (std::size_t i = 0; i < r.TyreTemp.size(); ++i) {
        ApplyAlarmColor(surface, kTyreTempBoxes[i], r.TyreTemp[i], t.TyreTempMin, t.TyreTempMax);
    }
    for (std::size_t w = 0; w < kWheelCount; ++w) {
        ApplyAlarmColor(surface, kPressureBoxes[w], r.TyrePressure[w], t.PressureMin, t.PressureMax);
    }
    for (std::size_t w = 0; w < kWheelCount; ++w) {
        ApplyAlarmColor(surface, kBrakeTempBoxes[w], r.BrakeTemp[w], t.BrakeTempMin, t.BrakeTempMax);
    }
}

}  // namespace telvane
