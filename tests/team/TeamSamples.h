// Messages of one car as the tests send them, each number to the precision its message
// carries, so what a watcher reads is the sample itself.
#pragma once

#include "screen/team/TeamMessages.h"

namespace telvane::testing {

inline TeamLive SampleLive(int lapCount = 4) {
    TeamLive live;
    live.Place = 3;
    live.LapCount = lapCount;
    live.SpeedKmh = 212;
    live.EngineRpm = 8450;
    live.Gear = 5;
    live.Fuel = 41.25f;
    live.LastLapTime = 92.481f;
    live.BestLapTime = 91.9f;
    live.TyreTemp = {80, 82, 84, 81, 83, 85, 78, 79, 80, 77, 78, 79};
    live.TyrePressure = {180, 181, 176, 177};
    live.BrakeTemp = {420, 418, 350, 352};
    return live;
}

// The sample live reading as a panel of the first format wrote it, but for its speed,
// 212.5, and its pits, true (version 1 carried every number to 0.001).
inline constexpr const char* kSampleLiveV1 =
    R"({"v":1,"kind":"live","at":1767225700123,"place":3,"lap":4,"speed":212.5,"rpm":8450,"gear":5,)"
    R"("fuel":41.25,"lastLap":92.481,"bestLap":91.9,"inPits":true,"tyreTemps":[80,82,84,81,83,85,78,79,80,77,78,79],)"
    R"("tyrePressures":[180,181,176,177],"brakeTemps":[420,418,350,352]})";

inline TeamLap SampleLap(int number) {
    TeamLap lap;
    lap.SessionStartMs = 1767225600000;
    lap.Number = number;
    lap.LapTime = 90 + number * 0.25;
    lap.FuelUsed = 2.5f;
    lap.TopSpeedKmh = 281;
    lap.OutLap = number == 1;
    lap.TyreTempAverage = {81, 82, 78, 78};
    lap.BrakeTempAverage = {400, 401, 330, 331};
    return lap;
}

inline TeamState SampleState() {
    TeamState state;
    state.Online = true;
    state.Driver = "Núria Puig";
    state.Vehicle = "GT 3000";
    state.Track = "Montmeló";
    state.SessionStartMs = 1767225600000;
    state.BestLapTime = 91.9;
    state.LastLaps = {{2, 92.5}, {3, 91.9}};
    return state;
}

}  // namespace telvane::testing
