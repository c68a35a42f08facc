// Which main-window control shows which per-wheel value; the readouts and the alarm
// colours share these tables.
#pragma once

#include <array>

#include "screen/core/ControlSurface.h"
#include "screen/readings/Reading.h"

namespace telvane {

// Wheel 0's three tyre temperatures first, each wheel's in the record's order.
inline constexpr std::array<Ctl, kWheelCount * kTyreTempsPerWheel> kTyreTempBoxes = {
    Ctl::Label2, Ctl::Label3,  Ctl::Label4,  Ctl::Label5,  Ctl::Label6,  Ctl::Label7,
    Ctl::Label8, Ctl::Label9, Ctl::Label10, Ctl::Label11, Ctl::Label12, Ctl::Label13};
inline constexpr std::array<Ctl, kWheelCount> kPressureBoxes = {Ctl::Label24, Ctl::Label25,
                                                                Ctl::Label26, Ctl::Label27};
inline constexpr std::array<Ctl, kWheelCount> kBrakeTempBoxes = {Ctl::Label43, Ctl::Label44,
                                                                 Ctl::Label45, Ctl::Label46};
inline constexpr std::array<Ctl, kWheelCount> kWearBoxes = {Ctl::Label37, Ctl::Label38,
                                                            Ctl::Label39, Ctl::Label40};
inline constexpr std::array<Ctl, kWheelCount> kSlowWheelMarks = {Ctl::Shape1, Ctl::Shape2,
                                                                 Ctl::Shape3, Ctl::Shape4};

}  // namespace telvane
