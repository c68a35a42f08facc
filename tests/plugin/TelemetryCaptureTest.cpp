// What a telemetry update takes from the host's record, read at the host's offsets.
#include "tests/support/PluginUnderTest.h"
#include "tests/plugin/RawRecord.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace telvane::testing {
namespace {

struct WheelValues {
    float Rotation, BrakeTemp, Pressure, TyreTemp[3], Wear;
};

// Distinct values for every wheel, so a value taken from the wrong block shows.
constexpr WheelValues kWheels[4] = {
    {-101.5f, 601.25f, 171.5f, {351.0f, 352.0f, 353.0f}, 0.991f},
    {-102.5f, 602.25f, 182.5f, {361.0f, 362.0f, 363.0f}, 0.982f},
    {-103.5f, 603.25f, 193.5f, {371.0f, 372.0f, 373.0f}, 0.973f},
    {-104.5f, 604.25f, 204.5f, {381.0f, 382.0f, 383.0f}, 0.964f},
};

RawRecord<HostTelemetry> FullTelemetry(std::uint8_t overheating) {
    RawRecord<HostTelemetry> raw(0xA5);  // every byte not listed is noise
    raw.Put(236, std::int32_t{5});
    raw.Put(240, 7345.5f);
    raw.Put(244, 92.25f);
    raw.Put(248, 101.75f);
    raw.Put(256, 0.875f);
    raw.Put(260, 0.125f);
    raw.Put(264, -0.3125f);
    raw.Put(268, 0.0625f);
    raw.Put(276, 38.5f);
    raw.Put(280, 9200.0f);
    raw.Put(285, overheating);
    for (int n = 0; n < 4; ++n) {
        const std::size_t block = 380 + 100 * n;
        raw.Put(block + 0, kWheels[n].Rotation);
        raw.Put(block + 24, kWheels[n].BrakeTemp);
        raw.Put(block + 28, kWheels[n].Pressure);
        raw.Put(block + 32, kWheels[n].TyreTemp[0]);
        raw.Put(block + 36, kWheels[n].TyreTemp[1]);
        raw.Put(block + 40, kWheels[n].TyreTemp[2]);
        raw.Put(block + 44, kWheels[n].Wear);
    }
    return raw;
}

class TelemetryCapture : public ::testing::Test {
protected:
    void SetUp() override { plugin.Object().OnStartup(); }
    PluginUnderTest plugin;
};

TEST_F(TelemetryCapture, EngineInputsAndFuelComeFromTheirOffsets) {
    plugin.Object().TelemetryUpdate(FullTelemetry(0).Get());
    const SharedTelemetryRecord record = plugin.Published();
    EXPECT_EQ(record.Gear, 5);
    EXPECT_EQ(record.EngineRpm, 7345.5f);
    EXPECT_EQ(record.WaterTemp, 92.25f);
    EXPECT_EQ(record.OilTemp, 101.75f);
    EXPECT_EQ(record.ThrottlePedal, 0.875f);
    EXPECT_EQ(record.BrakePedal, 0.125f);
    EXPECT_EQ(record.SteeringInput, -0.3125f);
    EXPECT_EQ(record.ClutchPedal, 0.0625f);
    EXPECT_EQ(record.Fuel, 38.5f);
    EXPECT_EQ(record.EngineMaxRpm, 9200.0f);
    EXPECT_EQ(record.PluginAlive, 1);
}

TEST_F(TelemetryCapture, EachWheelComesFromItsOwnBlock) {
    plugin.Object().TelemetryUpdate(FullTelemetry(0).Get());
    const SharedTelemetryRecord record = plugin.Published();
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(record.WheelRotation[n], kWheels[n].Rotation);
        EXPECT_EQ(record.BrakeTemp[n], kWheels[n].BrakeTemp);
        EXPECT_EQ(record.TyrePressure[n], kWheels[n].Pressure);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(record.TyreTemp[n][k], kWheels[n].TyreTemp[k]);
        }
        EXPECT_EQ(record.TyreWear[n], kWheels[n].Wear);
    }
}

TEST_F(TelemetryCapture, OverheatingByteBecomesOneOrZero) {
    const struct {
        std::uint8_t Host;
        std::int16_t Record;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {0x80, 1}, {0xFF, 1}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Host));
        plugin.Object().TelemetryUpdate(FullTelemetry(c.Host).Get());
        EXPECT_EQ(plugin.Published().Overheating, c.Record);
    }
}

TEST_F(TelemetryCapture, LeavesScoringValuesAndPaddingAlone) {
    plugin.Object().TelemetryUpdate(FullTelemetry(1).Get());
    const SharedTelemetryRecord record = plugin.Published();
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    // Everything from the driver name on belongs to scoring, still all zero.
    for (std::size_t offset = 162; offset < sizeof record; ++offset) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(bytes[offset], 0);
    }
}

}  // namespace
}  // namespace telvane::testing
