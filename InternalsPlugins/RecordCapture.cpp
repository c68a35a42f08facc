/*
 * Translates the host's telemetry and scoring records into fields of one record that the caller
 * owns. The two capture functions write separate sets of fields, so they can run in either order
 * and each leaves the other's latest values standing. Neither publishes anything; the caller
 * decides when the record is copied out. Wheels and the player's vehicle go through helpers of
 * their own, and speed is the one value that is calculated here.
 */
#include "InternalsPlugins/RecordCapture.h"

#include <cmath>
#include <cstring>

namespace telvane {
namespace {

// Reduces any nonzero host byte to 1, so 2 or 255 reaches the record as 1.
std::int16_t AsFlag(std::uint8_t hostFlag) { return hostFlag != 0 ? 1 : 0; }

// n must be 0 to 3. The same index is used on both sides, so the record keeps the host's wheel
// order.
void CaptureWheel(const HostWheel& wheel, int n, SharedTelemetryRecord& record) {
    record.WheelRotation[n] = wheel.Rotation;
    record.BrakeTemp[n] = wheel.BrakeTemp;
    record.TyrePressure[n] = wheel.Pressure;
    for (int k = 0; k < 3; ++k) {
        record.TyreTemp[n][k] = wheel.TyreTemp[k];
    }
    record.TyreWear[n] = wheel.Wear;
}

void CapturePlayer(const HostVehicle& vehicle, SharedTelemetryRecord& record) {
    // Names go across whole, whatever follows the host's terminator.
    std::memcpy(record.DriverName, vehicle.DriverName, sizeof record.DriverName);
    // The length comes from the record's field, which therefore may not be longer than the host's
    // 64 bytes.
    std::memcpy(record.VehicleName, vehicle.VehicleName, sizeof record.VehicleName);
    record.LapCount = vehicle.Laps;
    record.Sector = vehicle.Sector;
    record.BestLapTime = vehicle.BestLapTime;
    record.LastLapTime = vehicle.LastLapTime;
    // Nothing in this code sets the flag back to 0. After a scoring update without a player entry,
    // it and the other player fields keep their previous values.
    record.PlayerFlag = 1;
    record.InPits = AsFlag(vehicle.InPits);
    record.Place = vehicle.Place;
    record.LapStartTime = vehicle.LapStartTime;
    for (int axis = 0; axis < 3; ++axis) {
        record.CarPosition[axis] = vehicle.Position[axis];
    }
    record.SpeedKmh = SpeedKmh(vehicle.Velocity);
}

}  // namespace

void CaptureTelemetry(const HostTelemetry& telemetry, SharedTelemetryRecord& record) {
    for (int n = 0; n < 4; ++n) {
        CaptureWheel(telemetry.Wheels[n], n, record);
    }
    record.Gear = telemetry.Gear;
    record.EngineRpm = telemetry.EngineRpm;
    record.WaterTemp = telemetry.WaterTemp;
    record.OilTemp = telemetry.OilTemp;
    record.ThrottlePedal = telemetry.Throttle;
    record.BrakePedal = telemetry.Brake;
    record.SteeringInput = telemetry.Steering;
    record.ClutchPedal = telemetry.Clutch;
    record.Fuel = telemetry.Fuel;
    record.EngineMaxRpm = telemetry.EngineMaxRpm;
    record.Overheating = AsFlag(telemetry.Overheating);
}

// The track values are copied whether or not a player entry is found.
void CaptureScoring(const HostScoring& scoring, SharedTelemetryRecord& record) {
    // The host never sends vehicles without an array; a null one is read as none.
    if (scoring.Vehicles != nullptr) {
        // No early exit: with several flagged entries the last one wins.
        for (std::int32_t i = 0; i < scoring.VehicleCount; ++i) {
            if (scoring.Vehicles[i].IsPlayer != 0) {
                CapturePlayer(scoring.Vehicles[i], record);
            }
        }
    }
    std::memcpy(record.TrackName, scoring.TrackName, sizeof record.TrackName);
    record.TrackLapDistance = scoring.LapDistance;
    record.VehicleCount = scoring.VehicleCount;
    record.SessionPhase = scoring.SessionPhase;
    record.YellowFlagState = scoring.YellowFlagState;
    for (int k = 0; k < 3; ++k) {
        record.SectorFlags[k] = scoring.SectorFlags[k];
    }
    record.AmbientTemp = scoring.AmbientTemp;
    record.TrackTemp = scoring.TrackTemp;
}

// A velocity of (3, 4, 0) gives a sum of 25, a root of 5 and a speed of 18 km/h. The signs drop
// out in the squares, so driving backwards also gives a positive speed.
float SpeedKmh(const float (&velocity)[3]) {
    // The squares of floats are exact in double; their sum is rounded to a float before the root.
    const double sum = double{velocity[0]} * velocity[0] + double{velocity[1]} * velocity[1] +
                       double{velocity[2]} * velocity[2];
    const float sumOfSquares = static_cast<float>(sum);
    // The float argument selects the single-precision root; passing the double sum would change
    // the rounding.
    const float root = std::sqrt(sumOfSquares);
    return root * 3.6f;
}

}  // namespace telvane
