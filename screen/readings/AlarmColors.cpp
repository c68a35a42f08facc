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

void ApplyAlarmColors(ControlSurface& surface, const Reading& r, const ActiveThresholds& t) {
    ApplyAlarmColor(surface, Ctl::Label18, r.OilTemp, t.ActiveEngineTempMin, t.ActiveEngineTempMax);
    ApplyAlarmColor(surface, Ctl::Label17, r.WaterTemp, t.ActiveEngineTempMin, t.ActiveEngineTempMax);
    for (std::size_t i = 0; i < r.TyreTemp.size(); ++i) {
        ApplyAlarmColor(surface, kTyreTempBoxes[i], r.TyreTemp[i], t.ActiveTyreTempMin,
                        t.ActiveTyreTempMax);
    }
    for (std::size_t w = 0; w < kWheelCount; ++w) {
        ApplyAlarmColor(surface, kPressureBoxes[w], r.TyrePressure[w], t.ActivePressureMin,
                        t.ActivePressureMax);
    }
    for (std::size_t w = 0; w < kWheelCount; ++w) {
        ApplyAlarmColor(surface, kBrakeTempBoxes[w], r.BrakeTemp[w], t.ActiveBrakeTempMin,
                        t.ActiveBrakeTempMax);
    }
}

}  // namespace telvane
