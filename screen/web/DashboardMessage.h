// The dashboard's message: what the main window shows after a cycle, as one small JSON
// object that every open page receives. The page gets the panel's texts and colours,
// never a rule: units, language, rounding and alarm colours stay the panel's.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "screen/core/ControlSurface.h"
#include "screen/core/StrategyLines.h"
#include "screen/web/DashboardFields.h"

namespace telvane {

// One field as the window shows it; what a field's kind does not use stays at its default.
struct FieldState {
    std::string text;  // Text, Box, Bar, Light
    Rgb colour{};      // Box: its background
    double fill = 0;   // Bar: filled share, 0 to 1
    bool on = false;   // Light: lit; Mark: shown
    friend bool operator==(const FieldState&, const FieldState&) = default;
};

struct DashboardView {
    bool live = false;        // the readouts are current (ReadoutsStale): the page greys them out otherwise
    std::string speedUnit;    // the speed readout's unit, which the window leaves unsaid
    std::string offlineText;  // what the page says once it has lost the panel
    std::array<FieldState, kDashboardFieldCount> fields{};  // in the order of kDashboardFields
    StrategyLines strategy;   // the strategy window's lines, which the main window does not show
    friend bool operator==(const DashboardView&, const DashboardView&) = default;
};

// {"seq":7,"live":true,"speedUnit":"km/h","offline":"…","f":{"status":{"t":"…"},
//  "water":{"t":"90","c":"#80FF80"},"rpm":{"t":"8500","v":0.71},
//  "limiter":{"t":"LIMITADOR","on":false},"slow0":{"on":false},…},
//  "strategy":{"title":"Estrategia","fuelPerLap":{"c":"Consumo por vuelta","t":"2.95L"},
//  "lapsOfFuel":{…},"fuelToAdd":{…},"delta":{"c":"Delta","t":"+0.42","v":0.42}}}
// The delta's "v" (seconds behind, negative ahead) is null while there is no delta.
// `seq` numbers the messages, so a page (and a test) can tell one from the next.
std::string DashboardMessage(const DashboardView& view, std::uint64_t seq);

}  // namespace telvane
