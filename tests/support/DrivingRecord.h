// A record as the plugin publishes it while the player drives, shared by the readings
// tests and benchmarks.
#pragma once

#include <cstring>

#include "shared/SharedTelemetryRecord.h"

namespace telvane::testing {

template <std::size_t N>
void PutName(char (&field)[N], const char* name) {
    std::memset(field, 0, N);
    std::strncpy(field, name, N - 1);
}

// Metric: water 90 °C, oil 120 °C, tyres 90 °C, brakes 400 °C, pressures 200 kPa,
// wheel 3 turning 15 % slower than the others.
inline SharedTelemetryRecord DrivingRecord() {
    SharedTelemetryRecord r;
    std::memset(&r, 0, sizeof r);
    r.PluginAlive = 1;
    r.InRealtime = 1;
    for (int w = 0; w < 4; ++w) {
        r.WheelRotation[w] = w == 3 ? -85.0f : 100.0f;
        r.BrakeTemp[w] = 673.15f;
        r.TyrePressure[w] = 200.0f;
        for (int i = 0; i < 3; ++i) r.TyreTemp[w][i] = 363.15f;
        r.TyreWear[w] = 0.95f;
    }
    r.Gear = 3;
    r.EngineRpm = 7200.4f;
    r.EngineMaxRpm = 8500;
    r.WaterTemp = 90;
    r.OilTemp = 120;
    r.ThrottlePedal = 0.455f;
    r.BrakePedal = 0;
    r.Fuel = 49.1f;
    PutName(r.DriverName, "Ann");
    PutName(r.VehicleName, "Formula Renault");
    r.LapCount = 5;
    r.BestLapTime = 83.456f;
    r.LastLapTime = 125.5f;
    r.Place = 3;
    r.SpeedKmh = 180.4f;
    PutName(r.TrackName, "Monza");
    r.AmbientTemp = 5;
    r.TrackTemp = 31.6f;
    return r;
}

}  // namespace telvane::testing
