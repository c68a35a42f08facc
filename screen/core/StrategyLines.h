// The fuel strategy and the live delta as the panel words them, in its language and units:
// what the strategy window shows and the dashboard's block carries. Plain data.
#pragma once

#include <optional>
#include <string>

namespace telvane {

struct StrategyLine {
    std::string caption;
    std::string value;  // "-" while it is not known
    friend bool operator==(const StrategyLine&, const StrategyLine&) = default;
};

struct StrategyLines {
    std::string title;
    StrategyLine fuelPerLap, lapsOfFuel, fuelToAdd, delta;
    // Seconds behind the reference lap (negative: ahead), for the bar; none without a delta.
    std::optional<double> deltaSeconds;
    friend bool operator==(const StrategyLines&, const StrategyLines&) = default;
};

}  // namespace telvane
