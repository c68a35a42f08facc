// What a scoring update takes from the host's records, read at the host's offsets, and
// when it reaches the mapping.
#include "tests/support/PluginUnderTest.h"
#include "tests/plugin/RawRecord.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace telvane::testing {
namespace {

// One host vehicle entry; `tag` makes every value of the entry its own.
HostVehicle Vehicle(bool player, int tag, float vx = 3.0f, float vy = 4.0f, float vz = 0.0f) {
    RawRecord<HostVehicle> raw(0x3C);
    const std::string driver = "Driver " + std::to_string(tag);
    raw.PutBytes(0, std::string_view(driver.c_str(), driver.size() + 1));
    raw.PutBytes(32, std::string_view("Car\0after the end", 18));
    raw.Put(96, static_cast<std::int16_t>(10 + tag));
    raw.Put(98, static_cast<std::int8_t>(tag % 3));
    raw.Put(120, 80.0f + tag);
    raw.Put(132, 90.0f + tag);
    raw.Put(148, static_cast<std::uint8_t>(player ? 1 + tag : 0));
    raw.Put(150, static_cast<std::uint8_t>(tag % 2 == 0 ? 0 : 0x40));
    raw.Put(151, static_cast<std::uint8_t>(tag + 1));
    raw.Put(200, 300.0f + tag);
    raw.Put(204, 1000.0f + tag);
    raw.Put(208, 2000.0f + tag);
    raw.Put(212, 3000.0f + tag);
    raw.Put(216, vx);
    raw.Put(220, vy);
    raw.Put(224, vz);
    return raw.Get();
}

struct TrackValues {
    std::string_view Name;
    float LapDistance;
    std::uint8_t Phase;
    std::int8_t Yellow;
    std::int8_t Sectors[3];
    float Ambient, TrackTemp;
};

constexpr TrackValues kSierra{"Aut\xF3" "dromo\0tail", 4012.5f, 5, -1, {0, 1, 2}, 21.5f, 33.25f};
constexpr TrackValues kCosta{"Costa Brava Ring", 3100.0f, 6, 2, {1, 0, 1}, 18.0f, 24.5f};

HostScoring Scoring(const TrackValues& track, std::int32_t count, const HostVehicle* vehicles) {
    RawRecord<HostScoring> raw(0xC3);
    std::string name(64, '\0');
    name.replace(0, track.Name.size(), track.Name);
    raw.PutBytes(0, name);
    raw.Put(80, track.LapDistance);
    raw.Put(88, count);
    raw.Put(92, track.Phase);
    raw.Put(93, track.Yellow);
    raw.Put(94, track.Sectors[0]);
    raw.Put(95, track.Sectors[1]);
    raw.Put(96, track.Sectors[2]);
    raw.Put(204, track.Ambient);
    raw.Put(208, track.TrackTemp);
    raw.Put(488, vehicles);
    return raw.Get();
}

void ExpectTrack(const SharedTelemetryRecord& record, const TrackValues& track, std::int32_t count) {
    EXPECT_EQ(std::string_view(record.TrackName, track.Name.size()), track.Name);
    EXPECT_EQ(record.TrackLapDistance, track.LapDistance);
    EXPECT_EQ(record.VehicleCount, count);
    EXPECT_EQ(record.SessionPhase, track.Phase);
    EXPECT_EQ(record.YellowFlagState, track.Yellow);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(record.SectorFlags[k], track.Sectors[k]);
    }
    EXPECT_EQ(record.AmbientTemp, track.Ambient);
    EXPECT_EQ(record.TrackTemp, track.TrackTemp);
}

// The vehicle fields of the record, bytes 162 to 299.
std::vector<unsigned char> VehicleBytes(const SharedTelemetryRecord& record) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    return {bytes + 162, bytes + 300};
}

class ScoringCapture : public ::testing::Test {
protected:
    void SetUp() override { plugin.Object().OnStartup(); }
    // Scoring, then the telemetry update that publishes it.
    SharedTelemetryRecord Publish(const HostScoring& scoring) {
        plugin.Object().ScoringUpdate(scoring);
        plugin.Object().TelemetryUpdate(HostTelemetry{});
        return plugin.Published();
    }
    PluginUnderTest plugin;
};

TEST_F(ScoringCapture, PlayersVehicleFieldsComeFromTheirOffsets) {
    const std::vector<HostVehicle> field{Vehicle(false, 0), Vehicle(true, 1), Vehicle(false, 2)};
    const SharedTelemetryRecord record = Publish(Scoring(kSierra, 3, field.data()));

    // Names go across whole, bytes after the terminator included.
    EXPECT_EQ(std::memcmp(record.DriverName, field[1].DriverName, 32), 0);
    EXPECT_EQ(std::memcmp(record.VehicleName, field[1].VehicleName, 64), 0);
    EXPECT_EQ(std::string_view(record.VehicleName + 4, 13), "after the end");
    EXPECT_EQ(record.LapCount, 11);
    EXPECT_EQ(record.Sector, 1);
    EXPECT_EQ(record.BestLapTime, 81.0f);
    EXPECT_EQ(record.LastLapTime, 91.0f);
    EXPECT_EQ(record.PlayerFlag, 1);
    EXPECT_EQ(record.InPits, 1);  // host byte 0x40
    EXPECT_EQ(record.Place, 2);
    EXPECT_EQ(record.LapStartTime, 301.0f);
    EXPECT_EQ(record.CarPosition[0], 1001.0f);
    EXPECT_EQ(record.CarPosition[1], 2001.0f);
    EXPECT_EQ(record.CarPosition[2], 3001.0f);
    EXPECT_EQ(record.SpeedKmh, 18.0f);
    ExpectTrack(record, kSierra, 3);
    // The padding after the sector and the place stays zero.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    for (std::size_t offset : {261u, 262u, 263u, 277u, 278u, 279u, 377u, 378u, 379u}) {
        EXPECT_EQ(bytes[offset], 0) << offset;
    }
}

TEST_F(ScoringCapture, OfTwoFlaggedVehiclesTheLaterOneWins) {
    const std::vector<HostVehicle> field{Vehicle(false, 0), Vehicle(true, 1), Vehicle(false, 2), Vehicle(true, 3),
                                         Vehicle(false, 4)};
    const SharedTelemetryRecord record = Publish(Scoring(kSierra, 5, field.data()));
    EXPECT_EQ(std::memcmp(record.DriverName, field[3].DriverName, 32), 0);
    EXPECT_EQ(record.LapCount, 13);
    EXPECT_EQ(record.Place, 4);
    EXPECT_EQ(record.InPits, 1);
}

TEST_F(ScoringCapture, WithoutAFlaggedVehicleTheVehicleFieldsKeepTheirValues) {
    const std::vector<HostVehicle> first{Vehicle(true, 1)};
    const SharedTelemetryRecord before = Publish(Scoring(kSierra, 1, first.data()));

    const std::vector<HostVehicle> nobody{Vehicle(false, 5), Vehicle(false, 6)};
    const SharedTelemetryRecord after = Publish(Scoring(kCosta, 2, nobody.data()));
    EXPECT_EQ(VehicleBytes(after), VehicleBytes(before));
    ExpectTrack(after, kCosta, 2);
}

TEST_F(ScoringCapture, NoVehicleEverFlaggedLeavesTheVehicleFieldsZero) {
    const std::vector<HostVehicle> nobody{Vehicle(false, 5)};
    const SharedTelemetryRecord record = Publish(Scoring(kSierra, 1, nobody.data()));
    EXPECT_EQ(VehicleBytes(record), std::vector<unsigned char>(138, 0));
    EXPECT_EQ(record.PlayerFlag, 0);
}

TEST_F(ScoringCapture, ACountOfZeroOrLessReadsNoVehicle) {
    // The array holds a flagged player, but the count says there is none to read.
    const std::vector<HostVehicle> field{Vehicle(true, 1)};
    for (std::int32_t count : {0, -1, -1000}) {
        SCOPED_TRACE(count);
        const SharedTelemetryRecord record = Publish(Scoring(kSierra, count, field.data()));
        EXPECT_EQ(VehicleBytes(record), std::vector<unsigned char>(138, 0));
        ExpectTrack(record, kSierra, count);
    }
}

TEST_F(ScoringCapture, AVehicleCountWithoutAnArrayReadsNoVehicle) {
    const SharedTelemetryRecord record = Publish(Scoring(kCosta, 4, nullptr));
    EXPECT_EQ(VehicleBytes(record), std::vector<unsigned char>(138, 0));
    ExpectTrack(record, kCosta, 4);
}

TEST_F(ScoringCapture, SpeedIsWorkedOutInSinglePrecision) {
    const struct {
        float Velocity[3];
        float Kmh;
    } cases[] = {
        {{3.0f, 4.0f, 0.0f}, 18.0f},
        {{-3.0f, 0.0f, -4.0f}, 18.0f},
        {{0.0f, 0.0f, 0.0f}, 0.0f},
        {{10.0f, 0.0f, 0.0f}, 36.0f},
        // Here a double-precision result rounded once would differ in the last bit.
        {{1.0f, 1.0f, 1.0f}, 0x1.8f1082p+2f},
        {{55.5f, 0.0f, 0.0f}, 0x1.8f9998p+7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Velocity[0] << ", " << c.Velocity[1] << ", " << c.Velocity[2]);
        const std::vector<HostVehicle> field{Vehicle(true, 1, c.Velocity[0], c.Velocity[1], c.Velocity[2])};
        const SharedTelemetryRecord record = Publish(Scoring(kSierra, 1, field.data()));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(record.SpeedKmh), std::bit_cast<std::uint32_t>(c.Kmh));
    }
}

TEST_F(ScoringCapture, ValuesWaitForTheNextTelemetryUpdateOrTheShutdown) {
    const std::vector<HostVehicle> field{Vehicle(true, 1)};
    plugin.Object().ScoringUpdate(Scoring(kSierra, 1, field.data()));
    SharedTelemetryRecord record = plugin.Published();
    EXPECT_EQ(VehicleBytes(record), std::vector<unsigned char>(138, 0));
    EXPECT_EQ(record.VehicleCount, 0);

    plugin.Object().TelemetryUpdate(HostTelemetry{});
    EXPECT_EQ(plugin.Published().LapCount, 11);

    const std::vector<HostVehicle> later{Vehicle(true, 7)};
    plugin.Object().ScoringUpdate(Scoring(kCosta, 1, later.data()));
    EXPECT_EQ(plugin.Published().LapCount, 11);
    plugin.Object().OnShutdown();
    record = plugin.Published();
    EXPECT_EQ(record.LapCount, 17);
    ExpectTrack(record, kCosta, 1);
}

}  // namespace
}  // namespace telvane::testing
