/*
 * Turns each shared record into a lap sample kept in sample_, which every call rewrites. Sample
 * runs Measure first, because Measure finds a new lap by comparing the record with the count and
 * start time of the call before. The distance lives in sample_ too and grows from call to call.
 */
#include "screen/laps/RecordSampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "screen/core/RecordFields.h"

namespace telvane {
namespace {

template <std::size_t N>
void TakeName(const char (&bytes)[N], char (&seen)[N], std::string& name) {
    // The whole array is compared, so a change behind a terminator also causes a decode.
    if (std::memcmp(bytes, seen, N) == 0) return;
    std::memcpy(seen, bytes, N);
    name = RecordName(bytes);
}

}  // namespace

const LapSample& RecordSampler::Sample(const SharedTelemetryRecord& r, std::uint32_t atMs, std::int64_t unixMs) {
    LapSample& s = sample_;
    Measure(r);
    s.AtMs = atMs;
    s.UnixMs = unixMs;
    s.InRealtime = r.InRealtime == 1;
    s.InPits = r.InPits != 0;
    s.LapCount = r.LapCount;
    s.LapStartTime = r.LapStartTime;
    s.LastLapTime = r.LastLapTime;
    s.Fuel = r.Fuel;
    s.SessionPhase = r.SessionPhase;
    TakeName(r.TrackName, names_.TrackName, s.TrackName);
    TakeName(r.VehicleName, names_.VehicleName, s.VehicleName);
    TakeName(r.DriverName, names_.DriverName, s.DriverName);
    s.SpeedKmh = r.SpeedKmh;
    s.EngineRpm = r.EngineRpm;
    constexpr std::int32_t kLow = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t kHigh = std::numeric_limits<std::int16_t>::max();
    // Clamped before narrowing, so 40000 becomes 32767 and not a negative gear.
    s.Gear = static_cast<std::int16_t>(std::clamp(r.Gear, kLow, kHigh));
    s.Throttle = r.ThrottlePedal;
    s.Brake = r.BrakePedal;
    s.Steering = r.SteeringInput;
    for (std::size_t w = 0; w < kLapWheels; ++w) {
        // Zone 1 of wheel 2 lands at index 7.
        for (std::size_t i = 0; i < 3; ++i) s.TyreTemp[w * 3 + i] = KelvinToCelsius(r.TyreTemp[w][i]);
        s.TyrePressure[w] = r.TyrePressure[w];
        s.TyreWear[w] = r.TyreWear[w];
        s.BrakeTemp[w] = KelvinToCelsius(r.BrakeTemp[w]);
    }
    return s;
}

// Before sample_ takes this record's lap count and start time.
void RecordSampler::Measure(const SharedTelemetryRecord& r) {
    LapSample& s = sample_;
    // The first record counts as a new lap, having no earlier position to step from.
    const bool newLap = !measuring_ || r.LapCount != s.LapCount || r.LapStartTime != s.LapStartTime;
    if (newLap) {
        s.LapDistance = 0;
    } else {
        double squares = 0;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            // Steps of 3, 0 and 4 along the axes add 5 to the distance.
            const double step = double{r.CarPosition[axis]} - position_[axis];
            squares += step * step;
        }
        s.LapDistance += static_cast<float>(std::sqrt(squares));
    }
    measuring_ = true;
    // Stored on a new lap too, so its first step starts from here.
    std::copy(std::begin(r.CarPosition), std::end(r.CarPosition), position_.begin());
}

}  // namespace telvane
