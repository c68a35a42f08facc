#include "screen/app/LapSampleFromReading.h"

namespace telvane {

void FillLapSample(const Reading& r, LapSample& s) {
    s.InRealtime = r.InRealtime == 1;
    s.InPits = r.InPits != 0;
    s.LapCount = r.LapCount;
    s.LapDistance = 0;
    s.HasLapDistance = false;
    s.LapStartTime = 0;
    s.LastLapTime = r.LastLapTime;
    s.Fuel = r.Fuel;
    s.SessionPhase = 0;
    s.TrackName = r.TrackName;
    s.VehicleName = r.VehicleName;
    s.DriverName = r.DriverName;
    s.SpeedKmh = static_cast<float>(r.SpeedKmh);
    s.EngineRpm = r.EngineRpm;
    s.Gear = r.Gear;
    s.Throttle = r.ThrottlePercent / 100;
    s.Brake = r.BrakePercent / 100;
    s.Steering = 0;
    s.TyreTemp = r.TyreTemp;
    s.TyrePressure = r.TyrePressure;
    for (std::size_t w = 0; w < kLapWheels; ++w) s.TyreWear[w] = static_cast<float>(r.TyreWear[w]);
    s.BrakeTemp = r.BrakeTemp;
}

}  // namespace telvane
