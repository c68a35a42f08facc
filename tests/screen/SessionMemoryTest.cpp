// The session memory over a real session file in a temporary folder: what it records, the
// strategy it rests on the stored laps and this session's, the delta against the chosen
// reference lap, and a file it cannot use.
#include "screen/app/SessionMemory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "screen/history/SessionReader.h"
#include "tests/laps/LapScript.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

namespace telvane {
namespace {

using testing::Samples;
using testing::Stretch;

constexpr char kOtherCar[] = "Formula Ford";

// A lap from line to line: 1000 m, `samples` tenths of a second, `burn` litres from `fuel`.
Stretch FullLap(std::int16_t lap, float fuel, float burn, int samples = 40, const char* vehicle = testing::kCar) {
    Stretch st;
    st.lap = lap;
    st.from = 0;
    st.to = 990;
    st.fuelFrom = fuel;
    st.fuelTo = fuel - burn;
    st.samples = samples;
    st.vehicle = vehicle;
    return st;
}

// The first sample of a lap: it ends the lap before.
Stretch LineCrossed(std::int16_t lap, float fuel, const char* vehicle = testing::kCar) {
    Stretch st = FullLap(lap, fuel, 0, 1, vehicle);
    st.to = 0;
    return st;
}

class SessionMemoryTest : public ::testing::Test {
protected:
    SessionMemoryOptions Options(DeltaReference reference = DeltaReference::SessionBest) const {
        SessionMemoryOptions options;
        options.file = file;
        options.reference = reference;
        return options;
    }

    // Each script goes on from where the one before ended, 100 ms later.
    void Feed(SessionMemory& memory, const std::vector<Stretch>& script) {
        for (LapSample sample : Samples(script)) {
            sample.AtMs += clockShift;
            memory.Feed(sample);
            lastAtMs = sample.AtMs;
        }
        clockShift = lastAtMs + 100 - 1000;
    }

    testing::TempDir dir;
    std::filesystem::path file = dir / "Telvane sessions.db";
    std::uint32_t clockShift = 0;
    std::uint32_t lastAtMs = 0;
};

TEST_F(SessionMemoryTest, RecordsEachSessionAndEveryLapThatEndsWithTheTracesOfCompleteOnes) {
    {
        SessionMemory memory(Options());
        memory.Record(true);
        Stretch midLap = FullLap(0, 50, 1.5f, 20);
        midLap.from = 500;  // joined mid-lap: the lap is not complete
        Feed(memory, {midLap, FullLap(1, 48.5f, 3), FullLap(2, 45.5f, 3), LineCrossed(3, 42.5f),
                      // another car begins another session, which takes the lap that ended here
                      FullLap(0, 60, 2.5f, 40, kOtherCar), LineCrossed(1, 57.5f, kOtherCar)});
        memory.Record(false);  // writes what is queued
        EXPECT_EQ(memory.storeFailure().kind, StoreFailure::None);
    }
    SessionReader reader(file);
    const std::vector<StoredSession> sessions = reader.Sessions(0, 10);
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0].info.VehicleName, kOtherCar);  // newest first
    EXPECT_EQ(sessions[1].info.VehicleName, testing::kCar);

    const std::vector<StoredLap> first = reader.Laps(sessions[1].id);
    ASSERT_EQ(first.size(), 4u) << "the mid-lap start, two whole laps, and the lap the car change ended";
    EXPECT_FALSE(first[0].lap.Complete);
    EXPECT_TRUE(first[1].lap.Complete);
    EXPECT_TRUE(first[2].lap.Complete);
    EXPECT_FALSE(first[3].lap.Complete);
    for (int i : {1, 2}) {
        EXPECT_NEAR(first[i].lap.FuelUsed, 3.0f, 0.01f) << i;
        EXPECT_TRUE(first[i].hasTrace) << i;
        const auto trace = reader.Trace(first[i].id);
        ASSERT_TRUE(trace.has_value());
        EXPECT_GE(trace->size(), 30u) << "a point every 25 m";
    }
    EXPECT_FALSE(first[0].hasTrace);
    const std::vector<StoredLap> second = reader.Laps(sessions[0].id);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_FALSE(second[0].lap.Complete) << "the first lap of a session began unseen";
    EXPECT_NEAR(second[0].lap.FuelUsed, 2.5f, 0.01f);
}

TEST_F(SessionMemoryTest, WithoutRecordingNothingIsWrittenAndTheLapsAreStillCounted) {
    SessionMemory memory(Options());
    Feed(memory, {FullLap(1, 50, 3), FullLap(2, 47, 3), FullLap(3, 44, 3), LineCrossed(4, 41)});
    ASSERT_NE(memory.laps().LastCompleteLap(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(memory.figures().outlook.Average.has_value());
    EXPECT_EQ(memory.figures().outlook.Average->Laps, 2) << "this session's laps alone";
}

// The stored laps of this car on this track open the next session's average; this
// session's laps join them as they end, and another car starts from its own.
TEST_F(SessionMemoryTest, TheStrategyStartsFromTheStoredLapsOfThisCarAndAddsThisSessionsLaps) {
    {
        SessionMemory earlier(Options());
        earlier.Record(true);
        // the first lap of a session began unseen: three complete laps
        Feed(earlier, {FullLap(1, 50, 2), FullLap(2, 48, 2), FullLap(3, 46, 2), FullLap(4, 44, 2), LineCrossed(5, 42)});
        earlier.Record(false);
    }
    SessionMemoryOptions options = Options();
    options.strategy.AverageLaps = 5;
    options.strategy.MarginLaps = 1;
    options.strategy.TargetAmount = 10;
    SessionMemory memory(options);
    memory.Record(true);
    Feed(memory, {LineCrossed(0, 30)});
    ASSERT_TRUE(memory.figures().outlook.Average.has_value()) << "the stored laps, before any lap of this session";
    EXPECT_EQ(memory.figures().outlook.Average->Laps, 3);
    EXPECT_NEAR(memory.figures().outlook.Average->FuelPerLap, 2.0, 0.01);
    // At the line with 30 L: 15 laps of fuel less one of margin; 10 laps and the margin need 22 L.
    ASSERT_TRUE(memory.figures().outlook.LapsOfFuel.has_value());
    EXPECT_NEAR(*memory.figures().outlook.LapsOfFuel, 14.0, 0.05);
    ASSERT_TRUE(memory.figures().outlook.FuelToAdd.has_value());
    EXPECT_NEAR(*memory.figures().outlook.FuelToAdd, 0.0, 0.01);

    Feed(memory, {FullLap(1, 30, 4), LineCrossed(2, 26)});
    ASSERT_TRUE(memory.figures().outlook.Average.has_value());
    EXPECT_EQ(memory.figures().outlook.Average->Laps, 4);
    EXPECT_NEAR(memory.figures().outlook.Average->FuelPerLap, 2.5, 0.01);
    EXPECT_NEAR(*memory.figures().outlook.FuelToAdd, 11 * 2.5 - 26, 0.05);

    Feed(memory, {LineCrossed(0, 60, kOtherCar)});
    EXPECT_FALSE(memory.figures().outlook.Average.has_value()) << "no lap of the other car is known";
}

// Halfway through a lap driven at 6 s a lap: level with this session's best at that pace,
// a second behind the stored 4 s lap.
TEST_F(SessionMemoryTest, TheDeltaRunsAgainstTheChosenReferenceLap) {
    {
        SessionMemory earlier(Options());
        earlier.Record(true);
        Feed(earlier, {FullLap(1, 50, 2, 40), FullLap(2, 48, 2, 40), LineCrossed(3, 46)});
        earlier.Record(false);
    }
    const struct {
        DeltaReference reference;
        double expected;
    } cases[] = {{DeltaReference::SessionBest, 0.0}, {DeltaReference::AllTimeBest, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reference));
        SessionMemory memory(Options(c.reference));
        memory.Record(true);
        Feed(memory, {FullLap(1, 50, 2, 60)});
        EXPECT_FALSE(memory.figures().delta.has_value()) << "the session's first lap began unseen";
        Feed(memory, {FullLap(2, 48, 2, 60)});
        Stretch half = FullLap(3, 46, 1, 30);
        half.to = 495;
        Feed(memory, {half});
        ASSERT_TRUE(memory.figures().delta.has_value());
        EXPECT_NEAR(*memory.figures().delta, c.expected, 0.15);
        memory.Record(false);
    }
}

TEST_F(SessionMemoryTest, AFileItCannotUseIsReportedAndTheLapsGoOnBeingCounted) {
    const std::string garbage(4096, 'x');
    testing::StoreBytes(file, garbage);
    SessionMemory memory(Options());
    memory.Record(true);
    Feed(memory, {FullLap(1, 50, 3), FullLap(2, 47, 3), LineCrossed(3, 44)});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (memory.storeFailure().kind == StoreFailure::None && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(memory.storeFailure().kind, StoreFailure::Corrupt);
    Feed(memory, {FullLap(3, 44, 3), LineCrossed(4, 41)});
    ASSERT_NE(memory.laps().LastCompleteLap(), nullptr);
    EXPECT_EQ(memory.laps().LastCompleteLap()->Number, 4);
    ASSERT_TRUE(memory.figures().outlook.Average.has_value());
    EXPECT_EQ(memory.figures().outlook.Average->Laps, 2);
    memory.Record(false);
    EXPECT_EQ(testing::StoredBytes(file), garbage);
}

}  // namespace
}  // namespace telvane
