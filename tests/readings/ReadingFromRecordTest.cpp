#include "screen/readings/ReadingFromRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace telvane {
namespace {

SharedTelemetryRecord EmptyRecord() {
    SharedTelemetryRecord r;
    std::memset(&r, 0, sizeof r);
    return r;
}

template <std::size_t N>
void Put(char (&field)[N], const std::string& bytes) {
    std::memset(field, 0, N);
    std::memcpy(field, bytes.data(), std::min(bytes.size(), N));
}

TEST(ReadingFromRecordTest, NamesEndAtTheirFirstNulAndDecodeFromWindows1252) {
    const struct {
        std::string driverBytes;
        std::string expected;
    } cases[] = {
        {"Ann Lee\0garbage", "Ann Lee"},
        {"Jo\xEBl", "Jo\xC3\xABl"},                         // ë
        {"\x80uro", "\xE2\x82\xACuro"},                     // € in the upper half
        {"", ""},
        {std::string(32, 'x'), std::string(31, 'x')},       // no NUL: the first 31 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        SharedTelemetryRecord record = EmptyRecord();
        Put(record.DriverName, c.driverBytes);
        EXPECT_EQ(ReadingFromRecord(record).DriverName, c.expected);
    }
    SharedTelemetryRecord record = EmptyRecord();
    Put(record.VehicleName, std::string(64, 'v'));
    Put(record.TrackName, std::string("Monza\0\0x", 8));
    const Reading r = ReadingFromRecord(record);
    EXPECT_EQ(r.VehicleName, std::string(63, 'v'));
    EXPECT_EQ(r.TrackName, "Monza");
}

TEST(ReadingFromRecordTest, ConvertsKelvinPedalsAndRotations) {
    SharedTelemetryRecord record = EmptyRecord();
    for (int w = 0; w < 4; ++w) {
        for (int i = 0; i < 3; ++i) record.TyreTemp[w][i] = 353.15f + static_cast<float>(10 * w + i);
        record.BrakeTemp[w] = 873.15f;
        record.WheelRotation[w] = w % 2 ? -50.0f : 50.0f;
        record.TyrePressure[w] = 180.0f + static_cast<float>(w);
        record.TyreWear[w] = 0.25f * static_cast<float>(w);
    }
    record.ThrottlePedal = 0.455f;
    record.BrakePedal = 1.0f;
    record.Fuel = 52.3f;
    record.Place = 200;
    record.LapCount = 7;
    record.InPits = 1;
    record.SpeedKmh = 123.5f;
    const Reading r = ReadingFromRecord(record);
    for (std::size_t i = 0; i < 12; ++i) {
        const float kelvin = record.TyreTemp[i / 3][i % 3];
        EXPECT_EQ(r.TyreTemp[i], static_cast<float>(static_cast<double>(kelvin) - 273.15)) << i;
    }
    EXPECT_NEAR(r.TyreTemp[0], 80.0f, 1e-4);
    EXPECT_NEAR(r.TyreTemp[10], 111.0f, 1e-4);  // wheel 3, second value
    EXPECT_NEAR(r.BrakeTemp[3], 600.0f, 1e-3);
    EXPECT_EQ(r.WheelRotation[1], 50.0);
    EXPECT_EQ(r.TyrePressure[3], 183.0f);
    EXPECT_EQ(r.TyreWear[2], 0.5);
    EXPECT_EQ(r.ThrottlePercent, static_cast<float>(static_cast<double>(0.455f) * 100.0));
    EXPECT_EQ(r.BrakePercent, 100.0f);
    EXPECT_EQ(r.Fuel, 52.3f);
    EXPECT_EQ(r.Place, 200);
    EXPECT_EQ(r.LapCount, 7);
    EXPECT_EQ(r.InPits, 1);
    EXPECT_EQ(r.SpeedKmh, 123.5);
    EXPECT_EQ(r.PitsState, 0);
    EXPECT_EQ(r.TractionControlState, 0);
    EXPECT_EQ(r.AbsState, 0);
}

TEST(ReadingFromRecordTest, NarrowsRealtimeAndGearOrFails) {
    SharedTelemetryRecord record = EmptyRecord();
    record.InRealtime = 1;
    record.Gear = -1;
    EXPECT_EQ(ReadingFromRecord(record).Gear, -1);
    EXPECT_EQ(ReadingFromRecord(record).InRealtime, 1);
    record.Gear = 32767;
    EXPECT_EQ(ReadingFromRecord(record).Gear, 32767);
    record.Gear = 40000;
    EXPECT_THROW(ReadingFromRecord(record), std::range_error);
    record.Gear = 3;
    record.InRealtime = -32769;
    EXPECT_THROW(ReadingFromRecord(record), std::range_error);
}

}  // namespace
}  // namespace telvane
