// The session file against what the host simulator drove: TelvaneScreen with its own
// settings file beside a quick simulated weekend (a pit stop, a garage spell, then the
// next car), while the test reads the same shared record itself. The file then holds one
// session per car, every lap the car ended, the in and out laps of the stop flagged, the
// garage spell's lap too, and each green lap's fuel as the record's tank lost it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <csignal>

#include "screen/core/Cp1252.h"
#include "screen/history/SessionReader.h"
#include "shared/NamedMapping.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HeldRecord.h"
#include "tests/support/PluginUnderTest.h"
#include "tests/support/ScreenProgram.h"
#include "tests/support/ScreenSettings.h"
#include "tests/support/TempDir.h"

namespace telvane::testing {
namespace {

// Fifty simulated seconds a real one: a car's eight-lap session in about fifteen seconds.
const std::vector<std::string> kQuickWeekend{"--speedup", "50", "--scoring-rate", "30", "--seed", "3"};
constexpr auto kDriveLimit = std::chrono::seconds(90);

// One session as the test's own reader saw it: the car, and the tank at the first record
// of each lap, the lap count and start time telling the laps apart as the panel does.
struct SeenSession {
    std::string vehicle;
    std::vector<float> fuelAtLine;
    bool endedByTheNext = false;
};

struct Seen {
    std::vector<SeenSession> sessions;
    bool haveLast = false;
    std::int16_t lapCount = 0;
    float lapStartTime = 0;

    void Take(const SharedTelemetryRecord& r) {
        const std::string vehicle = Cp1252ToUtf8({r.VehicleName, strnlen(r.VehicleName, sizeof r.VehicleName)});
        const bool newSession = !haveLast || vehicle != sessions.back().vehicle || r.LapCount < lapCount ||
                                r.LapStartTime < lapStartTime;
        if (newSession) {
            if (haveLast) sessions.back().endedByTheNext = true;
            sessions.push_back({vehicle, {r.Fuel}});
        } else if (r.LapCount != lapCount || r.LapStartTime > lapStartTime) {
            sessions.back().fuelAtLine.push_back(r.Fuel);
        }
        haveLast = true;
        lapCount = r.LapCount;
        lapStartTime = r.LapStartTime;
    }

    // The laps the panel has ended: each line crossed, and the lap a new session cut short.
    std::size_t LapsEnded(const SeenSession& s) const { return s.fuelAtLine.size() - (s.endedByTheNext ? 0 : 1); }
};

struct StoredCount {
    std::size_t sessions = 0;
    std::size_t laps = 0;
};

StoredCount Stored(const std::filesystem::path& file) {
    StoredCount count;
    try {
        SessionReader reader(file);
        for (const StoredSession& session : reader.Sessions(0, 100)) {
            ++count.sessions;
            count.laps += reader.Laps(session.id).size();
        }
    } catch (const std::exception&) {
    }
    return count;
}

template <typename Condition>
bool WaitFor(std::chrono::steady_clock::duration limit, Condition condition) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(SessionFileTest, HoldsEveryLapTheSimulatorDroveWithItsFuelAndFlagsOneSessionPerCar) {
    UseFreshMappingName();
    TempDir dir;
    const auto settings = dir / "rFactor Telvane.ini";
    const auto file = dir / "Telvane sessions.db";
    WriteScreenSettings(settings, {.ScanTime = 10});
    ChildProcess host(BuiltProgram("TelvaneHostSim"), kQuickWeekend);
    ASSERT_TRUE(host.started());
    MappingReader reader;
    SharedTelemetryRecord record{};
    const auto live = [&] {
        return (reader.IsOpen() || (reader.Open(RecordMappingName()) && reader.Map())) && reader.CopyTo(record) &&
               record.PluginAlive == 1;
    };
    ASSERT_TRUE(WaitFor(std::chrono::seconds(30), live)) << "the simulator published no record";

    // The simulator holds still on one record until the panel has begun its session from
    // it: a panel slow to start on a busy machine would otherwise miss laps the test saw.
    HoldOnAWholeRecord(host, reader, record);
    Seen seen;
    seen.Take(record);
    auto screen = StartScreenProgram(settings);
    ASSERT_TRUE(screen->started());
    ASSERT_TRUE(WaitFor(std::chrono::seconds(60), [&] { return Stored(file).sessions > 0 || !screen->running(); }));
    ASSERT_TRUE(screen->running()) << screen->errorOutput();
    ASSERT_EQ(Stored(file).sessions, 1u) << "the panel began no session from the held record";
    host.Signal(SIGCONT);

    // Until the second car has ended two laps.
    const auto until = std::chrono::steady_clock::now() + kDriveLimit;
    while (std::chrono::steady_clock::now() < until && host.running() && screen->running()) {
        if (live()) {
            seen.Take(record);
            if (seen.sessions.size() == 2 && seen.sessions[1].fuelAtLine.size() >= 3) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Paused, the host publishes no more: the panel's last sample is the test's last record.
    host.Signal(SIGSTOP);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (reader.CopyTo(record)) seen.Take(record);
    ASSERT_EQ(seen.sessions.size(), 2u) << "the simulator did not change cars in time";
    ASSERT_TRUE(screen->running()) << screen->errorOutput();

    std::size_t expectedLaps = 0;
    for (const SeenSession& s : seen.sessions) expectedLaps += seen.LapsEnded(s);
    // The store's thread writes each lap within moments; the program is then ended outright.
    WaitFor(std::chrono::seconds(10), [&] { return Stored(file).laps >= expectedLaps; });
    screen->Kill();
    host.Kill();

    SessionReader stored(file);
    std::vector<StoredSession> sessions = stored.Sessions(0, 100);
    ASSERT_EQ(sessions.size(), seen.sessions.size()) << "one session per car";
    std::reverse(sessions.begin(), sessions.end());  // oldest first, as driven
    int inLaps = 0, outLaps = 0, garageLaps = 0, greenLaps = 0;
    for (std::size_t k = 0; k < sessions.size(); ++k) {
        const SeenSession& drove = seen.sessions[k];
        SCOPED_TRACE(drove.vehicle);
        EXPECT_EQ(sessions[k].info.VehicleName, drove.vehicle);
        EXPECT_EQ(sessions[k].info.TrackName, Cp1252ToUtf8({record.TrackName, strnlen(record.TrackName, sizeof record.TrackName)}));
        const std::vector<StoredLap> laps = stored.Laps(sessions[k].id);
        ASSERT_EQ(laps.size(), seen.LapsEnded(drove));
        EXPECT_FALSE(laps.front().lap.Complete) << "the panel did not see the first lap begin";
        for (std::size_t i = 0; i < laps.size(); ++i) {
            const LapRecord& lap = laps[i].lap;
            SCOPED_TRACE("lap " + std::to_string(i));
            inLaps += lap.InLap;
            outLaps += lap.OutLap;
            garageLaps += lap.Garage;
            EXPECT_EQ(laps[i].hasTrace, lap.Complete);
            if (!lap.Complete || lap.InLap || lap.OutLap || lap.Refuelled > 0) continue;
            ++greenLaps;
            // The panel reads the tank up to one of its ticks after the test's reader.
            const float drop = drove.fuelAtLine[i] - drove.fuelAtLine[i + 1];
            EXPECT_NEAR(lap.FuelUsed, drop, 0.03f * drop + 0.05f);
            EXPECT_GT(lap.LapTime, 30.0);
        }
    }
    EXPECT_GE(inLaps, 2) << "the pit stop and the garage spell end laps in the pit lane";
    EXPECT_GE(outLaps, 2);
    EXPECT_GE(garageLaps, 1);
    EXPECT_GE(greenLaps, 2) << "the laps between the stops";
}

}  // namespace
}  // namespace telvane::testing
