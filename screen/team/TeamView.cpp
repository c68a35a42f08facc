#include "screen/team/TeamView.h"


#include "screen/web/JsonText.h"

namespace telvane {
namespace {

constexpr std::size_t kShownLaps = 5;

void Key(std::string& out, std::string_view key) {
    AppendJsonString(out, key);
    out += ':';
}

template <std::size_t N>
void Numbers(std::string& out, const std::array<float, N>& values) {
    out += '[';
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) out += ',';
        AppendJsonNumber(out, values[i]);
    }
    out += ']';
}

void Car(std::string& out, const std::string& name, const TeamCar& car, CarPresence presence, std::uint32_t nowMs) {
    out += '{';
    Key(out, "car");
    AppendJsonString(out, name);
    out += ',';
    Key(out, "presence");
    AppendJsonString(out, PresenceName(presence));
    out += ",\"ageMs\":" + std::to_string(nowMs - car.heardAtMs);
    for (const auto& [key, text] : {std::pair<std::string_view, const std::string*>{"driver", car.state ? &car.state->Driver : nullptr},
                                    {"vehicle", car.state ? &car.state->Vehicle : nullptr},
                                    {"track", car.state ? &car.state->Track : nullptr}}) {
        out += ',';
        Key(out, key);
        if (text) {
            AppendJsonString(out, *text);
        } else {
            out += "null";
        }
    }
    out += ",\"live\":";
    if (car.live) {
        const TeamLive& l = *car.live;
        out += "{\"place\":" + std::to_string(l.Place) + ",\"lap\":" + std::to_string(l.LapCount) + ",\"gear\":" + std::to_string(l.Gear);
        out += ",\"speed\":";
        AppendJsonNumber(out, l.SpeedKmh);
        out += ",\"fuel\":";
        AppendJsonNumber(out, l.Fuel);
        out += ",\"lastLap\":";
        AppendJsonNumber(out, l.LastLapTime);
        out += ",\"bestLap\":";
        AppendJsonNumber(out, l.BestLapTime);
        out += ",\"inPits\":";
        out += l.InPits ? "true" : "false";
        out += ",\"tyreTemps\":";
        Numbers(out, l.TyreTemp);
        out += ",\"tyrePressures\":";
        Numbers(out, l.TyrePressure);
        out += ",\"brakeTemps\":";
        Numbers(out, l.BrakeTemp);
        out += '}';
    } else {
        out += "null";
    }
    out += ",\"laps\":[";
    const std::size_t first = car.laps.size() > kShownLaps ? car.laps.size() - kShownLaps : 0;
    for (std::size_t i = first; i < car.laps.size(); ++i) {
        if (i > first) out += ',';
        out += "{\"number\":" + std::to_string(car.laps[i].Number) + ",\"time\":";
        AppendJsonNumber(out, car.laps[i].LapTime);
        out += ",\"fuelUsed\":";
        AppendJsonNumber(out, car.laps[i].FuelUsed);
        out += '}';
    }
    out += "]}";
}

}  // namespace

std::string_view PresenceName(CarPresence presence) {
    switch (presence) {
    case CarPresence::Online: return "online";
    case CarPresence::Stale: return "stale";
    case CarPresence::Offline: return "offline";
    }
    return "offline";
}

std::string TeamViewJson(const TeamWatcher& watcher, std::uint32_t nowMs, std::string_view status) {
    std::string out = "{\"v\":1,";
    Key(out, "team");
    AppendJsonString(out, watcher.team());
    out += ',';
    Key(out, "status");
    AppendJsonString(out, status);
    out += ",\"cars\":[";
    bool first = true;
    for (const auto& [name, car] : watcher.cars()) {
        if (!first) out += ',';
        first = false;
        Car(out, name, car, watcher.PresenceOf(car, nowMs), nowMs);
    }
    out += "]}";
    return out;
}

}  // namespace telvane
