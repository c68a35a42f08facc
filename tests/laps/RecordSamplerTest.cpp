#include "screen/laps/RecordSampler.h"

#include <gtest/gtest.h>

#include <cstring>

namespace telvane {
namespace {

template <std::size_t N>
void PutName(char (&field)[N], const char* name) {
    std::memset(field, 0, N);
    std::strncpy(field, name, N - 1);
}

class RecordSamplerFixture : public ::testing::Test {
protected:
    RecordSamplerFixture() {
        std::memset(&record, 0, sizeof record);
        record.PluginAlive = 1;
        record.InRealtime = 1;
        record.LapCount = 3;
        record.LapStartTime = 250.5f;
        PutName(record.TrackName, "Aut\xF3" "dromo");
        PutName(record.VehicleName, "Formula Renault");
        PutName(record.DriverName, "Ann");
    }

    void MoveTo(float x, float z) {
        record.CarPosition[0] = x;
        record.CarPosition[2] = z;
    }

    SharedTelemetryRecord record;
    RecordSampler sampler;
};

TEST_F(RecordSamplerFixture, CopiesTheLapFieldsInTheUnitsOfASample) {
    record.InPits = 1;
    record.LastLapTime = 91.25f;
    record.Fuel = 49.1f;
    record.SessionPhase = 5;
    record.SpeedKmh = 212.5f;
    record.EngineRpm = 7200;
    record.Gear = -1;
    record.ThrottlePedal = 0.75f;
    record.BrakePedal = 0.25f;
    record.SteeringInput = -0.5f;
    for (int w = 0; w < 4; ++w) {
        for (int i = 0; i < 3; ++i) record.TyreTemp[w][i] = 363.15f + static_cast<float>(i);
        record.TyrePressure[w] = 180.0f + static_cast<float>(w);
        record.TyreWear[w] = 0.9f;
        record.BrakeTemp[w] = 673.15f;
    }
    const LapSample& s = sampler.Sample(record, 4321, 1798848000000);
    EXPECT_EQ(s.AtMs, 4321u);
    EXPECT_EQ(s.UnixMs, 1798848000000);
    EXPECT_TRUE(s.InRealtime);
    EXPECT_TRUE(s.InPits);
    EXPECT_EQ(s.LapCount, 3);
    EXPECT_FLOAT_EQ(s.LapStartTime, 250.5f);
    EXPECT_FLOAT_EQ(s.LastLapTime, 91.25f);
    EXPECT_FLOAT_EQ(s.Fuel, 49.1f);
    EXPECT_EQ(s.SessionPhase, 5);
    EXPECT_EQ(s.TrackName, "Aut\xC3\xB3" "dromo");  // from Windows-1252
    EXPECT_EQ(s.VehicleName, "Formula Renault");
    EXPECT_EQ(s.DriverName, "Ann");
    EXPECT_FLOAT_EQ(s.SpeedKmh, 212.5f);
    EXPECT_FLOAT_EQ(s.EngineRpm, 7200);
    EXPECT_EQ(s.Gear, -1);
    EXPECT_FLOAT_EQ(s.Throttle, 0.75f);
    EXPECT_FLOAT_EQ(s.Brake, 0.25f);
    EXPECT_FLOAT_EQ(s.Steering, -0.5f);
    EXPECT_NEAR(s.TyreTemp[3], 90, 1e-4);  // the front right, wheel-major
    EXPECT_NEAR(s.TyreTemp[4], 91, 1e-4);
    EXPECT_FLOAT_EQ(s.TyrePressure[3], 183);
    EXPECT_FLOAT_EQ(s.TyreWear[2], 0.9f);
    EXPECT_NEAR(s.BrakeTemp[1], 400, 1e-4);
    EXPECT_TRUE(s.HasLapDistance);
}

TEST_F(RecordSamplerFixture, InRealtimeAndPitsAreOneOrNot) {
    record.InRealtime = 2;
    EXPECT_FALSE(sampler.Sample(record, 0, 0).InRealtime);
    record.InRealtime = 0;
    record.InPits = 0;
    EXPECT_FALSE(sampler.Sample(record, 0, 0).InPits);
}

// The car's world position summed since the lap began, from 0 at each new lap.
TEST_F(RecordSamplerFixture, LapDistanceIsThePathDrivenSinceTheLapBegan) {
    const struct {
        float x, z;
        std::int16_t lap;
        float lapStart;
        float distance;
    } steps[] = {
        {100, 100, 3, 250.5f, 0},   // the first record: the lap began before it
        {103, 104, 3, 250.5f, 5},   // a 3-4-5 step
        {103, 104, 3, 250.5f, 5},   // standing still
        {109, 112, 3, 250.5f, 15},
        {120, 112, 4, 341.0f, 0},   // a new lap count
        {120, 130, 4, 341.0f, 18},
        {120, 140, 4, 430.0f, 0},   // the lap start time moved on without a count
        {120, 150, 4, 430.0f, 10},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.distance);
        MoveTo(step.x, step.z);
        record.LapCount = step.lap;
        record.LapStartTime = step.lapStart;
        EXPECT_NEAR(sampler.Sample(record, 0, 0).LapDistance, step.distance, 1e-4);
    }
}

TEST_F(RecordSamplerFixture, NamesFollowTheirBytes) {
    EXPECT_EQ(sampler.Sample(record, 0, 0).VehicleName, "Formula Renault");
    PutName(record.VehicleName, "Touring Coupe");
    EXPECT_EQ(sampler.Sample(record, 0, 0).VehicleName, "Touring Coupe");
    PutName(record.DriverName, "");
    EXPECT_EQ(sampler.Sample(record, 0, 0).DriverName, "");
    std::memset(record.TrackName, 'x', sizeof record.TrackName);  // no terminator
    EXPECT_EQ(sampler.Sample(record, 0, 0).TrackName, std::string(63, 'x'));
}

}  // namespace
}  // namespace telvane
