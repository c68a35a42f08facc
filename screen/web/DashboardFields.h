// What the dashboard page shows: each field names one control of the main window and
// what of it the page takes. The page knows the fields by their keys; the message
// builder and the window reader loop over this one table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "screen/core/ControlSurface.h"

namespace telvane {

enum class FieldKind : std::uint8_t {
    Text,   // the caption
    Box,    // the caption and the background colour (the alarm colours)
    Bar,    // the centred text and the filled share
    Light,  // the caption and whether it is lit
    Mark,   // whether it is shown (the slow-wheel marks)
};

struct DashboardField {
    std::string_view key;
    Ctl control;
    FieldKind kind;
};

// Every field, in a fixed order; a view of the window holds one state per field in this
// order. Wheels in the order of the readouts: 0 front left, 1 front right, 2 rear left,
// 3 rear right; each wheel's three tyre temperatures as the window places them, left to
// right.
inline constexpr DashboardField kDashboardFields[] = {
    {"status", Ctl::Label1, FieldKind::Text},
    {"connection", Ctl::Label15, FieldKind::Text},
    {"notice", Ctl::ConnectionNotice, FieldKind::Text},
    {"vehicle", Ctl::Label30, FieldKind::Text},
    {"track", Ctl::Label28, FieldKind::Text},
    {"ambient", Ctl::Label41, FieldKind::Text},
    {"trackTemp", Ctl::Label42, FieldKind::Text},
    {"gear", Ctl::Label14, FieldKind::Text},
    {"rpm", Ctl::ProgressBar3, FieldKind::Bar},
    {"speed", Ctl::ProgressBar4, FieldKind::Bar},
    {"throttle", Ctl::Label35, FieldKind::Text},
    {"throttleBar", Ctl::ProgressBar1, FieldKind::Bar},
    {"brake", Ctl::Label36, FieldKind::Text},
    {"brakeBar", Ctl::ProgressBar2, FieldKind::Bar},
    {"waterCaption", Ctl::Label19, FieldKind::Text},
    {"water", Ctl::Label17, FieldKind::Box},
    {"oilCaption", Ctl::Label20, FieldKind::Text},
    {"oil", Ctl::Label18, FieldKind::Box},
    {"tyre0", Ctl::Label2, FieldKind::Box},
    {"tyre1", Ctl::Label3, FieldKind::Box},
    {"tyre2", Ctl::Label4, FieldKind::Box},
    {"tyre3", Ctl::Label5, FieldKind::Box},
    {"tyre4", Ctl::Label6, FieldKind::Box},
    {"tyre5", Ctl::Label7, FieldKind::Box},
    {"tyre6", Ctl::Label8, FieldKind::Box},
    {"tyre7", Ctl::Label9, FieldKind::Box},
    {"tyre8", Ctl::Label10, FieldKind::Box},
    {"tyre9", Ctl::Label11, FieldKind::Box},
    {"tyre10", Ctl::Label12, FieldKind::Box},
    {"tyre11", Ctl::Label13, FieldKind::Box},
    {"pressure0", Ctl::Label24, FieldKind::Box},
    {"pressure1", Ctl::Label25, FieldKind::Box},
    {"pressure2", Ctl::Label26, FieldKind::Box},
    {"pressure3", Ctl::Label27, FieldKind::Box},
    {"brakeTemp0", Ctl::Label43, FieldKind::Box},
    {"brakeTemp1", Ctl::Label44, FieldKind::Box},
    {"brakeTemp2", Ctl::Label45, FieldKind::Box},
    {"brakeTemp3", Ctl::Label46, FieldKind::Box},
    {"wear0", Ctl::Label37, FieldKind::Text},
    {"wear1", Ctl::Label38, FieldKind::Text},
    {"wear2", Ctl::Label39, FieldKind::Text},
    {"wear3", Ctl::Label40, FieldKind::Text},
    {"slow0", Ctl::Shape1, FieldKind::Mark},
    {"slow1", Ctl::Shape2, FieldKind::Mark},
    {"slow2", Ctl::Shape3, FieldKind::Mark},
    {"slow3", Ctl::Shape4, FieldKind::Mark},
    {"fuel", Ctl::Label16, FieldKind::Text},
    {"lapCaption", Ctl::Label29, FieldKind::Text},
    {"lap", Ctl::Label32, FieldKind::Text},
    {"fuelLastLapCaption", Ctl::Label33, FieldKind::Text},
    {"fuelLastLap", Ctl::Label34, FieldKind::Text},
    {"lapTimesCaption", Ctl::Label31, FieldKind::Text},
    {"best", Ctl::Label22, FieldKind::Text},
    {"last", Ctl::Label23, FieldKind::Text},
    {"position", Ctl::Command1_3, FieldKind::Light},
    {"limiter", Ctl::Command1_1, FieldKind::Light},
    {"pits", Ctl::Command1_2, FieldKind::Light},
    {"tc", Ctl::Command1_4, FieldKind::Light},
    {"abs", Ctl::Command1_5, FieldKind::Light},
    {"ignition", Ctl::Command1_6, FieldKind::Light},
    {"engine", Ctl::Command1_7, FieldKind::Light},
};

inline constexpr std::size_t kDashboardFieldCount = std::size(kDashboardFields);

}  // namespace telvane
