#include "screen/readings/ReadingFromRecord.h"

#include <cmath>

#include "screen/core/RecordFields.h"
#include "screen/readings/NumberFormat.h"

namespace telvane {
namespace {

float ToPercent(float fraction) { return static_cast<float>(static_cast<double>(fraction) * 100.0); }

}  // namespace

Reading ReadingFromRecord(const SharedTelemetryRecord& record) {
    Reading r;
    r.InRealtime = ToInt16(record.InRealtime);
    r.Gear = ToInt16(record.Gear);
    r.DriverName = RecordName(record.DriverName);
    r.OilTemp = record.OilTemp;
    r.WaterTemp = record.WaterTemp;
    r.Place = record.Place;
    r.EngineRpm = record.EngineRpm;
    r.EngineMaxRpm = record.EngineMaxRpm;
    r.LapCount = record.LapCount;
    r.Fuel = record.Fuel;
    r.BestLapTime = record.BestLapTime;
    r.LastLapTime = record.LastLapTime;
    for (std::size_t w = 0; w < kWheelCount; ++w) {
        for (std::size_t i = 0; i < kTyreTempsPerWheel; ++i) {
            r.TyreTemp[w * kTyreTempsPerWheel + i] = KelvinToCelsius(record.TyreTemp[w][i]);
        }
        r.TyrePressure[w] = record.TyrePressure[w];
        r.WheelRotation[w] = std::fabs(static_cast<double>(record.WheelRotation[w]));
        r.TyreWear[w] = record.TyreWear[w];
        r.BrakeTemp[w] = KelvinToCelsius(record.BrakeTemp[w]);
    }
    r.TrackName = RecordName(record.TrackName);
    r.InPits = record.InPits;
    r.ThrottlePercent = ToPercent(record.ThrottlePedal);
    r.BrakePercent = ToPercent(record.BrakePedal);
    r.TrackTemp = record.TrackTemp;
    r.AmbientTemp = record.AmbientTemp;
    r.VehicleName = RecordName(record.VehicleName);
    r.SpeedKmh = record.SpeedKmh;
    return r;
}

}  // namespace telvane
