#include "screen/readings/ReadingFromRecord.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "screen/core/Cp1252.h"
#include "screen/readings/NumberFormat.h"

namespace telvane {
namespace {

constexpr double kKelvinOffset = 273.15;

// The array's bytes up to its first NUL; a name that fills the array keeps all but the
// last byte, which the plugin reserves for the terminator.
template <std::size_t N>
std::string NameFrom(const char (&bytes)[N]) {
    const void* nul = std::memchr(bytes, '\0', N - 1);
    const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes)
                                   : N - 1;
    return Cp1252ToUtf8(std::string_view(bytes, length));
}

float KelvinToCelsius(float kelvin) {
    return static_cast<float>(static_cast<double>(kelvin) - kKelvinOffset);
}

float ToPercent(float fraction) { return static_cast<float>(static_cast<double>(fraction) * 100.0); }

}  // namespace

Reading ReadingFromRecord(const SharedTelemetryRecord& record) {
    Reading r;
    r.InRealtime = ToInt16(record.InRealtime);
    r.Gear = ToInt16(record.Gear);
    r.DriverName = NameFrom(record.DriverName);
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
    r.TrackName = NameFrom(record.TrackName);
    r.InPits = record.InPits;
    r.ThrottlePercent = ToPercent(record.ThrottlePedal);
    r.BrakePercent = ToPercent(record.BrakePedal);
    r.TrackTemp = record.TrackTemp;
    r.AmbientTemp = record.AmbientTemp;
    r.VehicleName = NameFrom(record.VehicleName);
    r.SpeedKmh = record.SpeedKmh;
    return r;
}

}  // namespace telvane
