// TelvaneHostSim as a real process with the real plugin: what it leaves in the mapping,
// and how it ends.
#include "shared/NamedMapping.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HeldRecord.h"
#include "tests/support/PluginUnderTest.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string_view>
#include <thread>

namespace telvane::testing {
namespace {

using std::chrono::milliseconds;

const std::string kSimulator = std::string(TELVANE_BIN_DIR) + "/TelvaneHostSim";

std::string_view Field(const char* bytes, std::size_t size) { return {bytes, strnlen(bytes, size)}; }

class HostSimProcess : public ::testing::Test {
protected:
    // Holds the mapping from before the simulator starts, as a display program would, so
    // the record outlives the simulator.
    void HoldMapping() { ASSERT_TRUE(holder.Create(name) && holder.Map()); }

    ChildEnd RunToEnd(const std::vector<std::string>& args) {
        ChildProcess simulator;
        EXPECT_TRUE(simulator.Start(kSimulator, args));
        ChildEnd end;
        EXPECT_TRUE(simulator.WaitFor(milliseconds(20000), end));
        return end;
    }

    // Waits until the simulator's plugin has published a live record.
    static bool SeesAlive(const SharedTelemetryRecord& record) {
        // Another process writes it: read it afresh every time.
        const volatile std::int32_t& alive = record.PluginAlive;
        const auto until = std::chrono::steady_clock::now() + milliseconds(10000);
        while (std::chrono::steady_clock::now() < until) {
            if (alive == 1) {
                return true;
            }
            std::this_thread::sleep_for(milliseconds(10));
        }
        return false;
    }

    // Opens the record a running simulator publishes, once it is there and live.
    bool OpenLive(MappingReader& reader) const {
        const auto until = std::chrono::steady_clock::now() + milliseconds(10000);
        while (!(reader.Open(name) && reader.Map()) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(milliseconds(10));
        }
        return reader.View() != nullptr && SeesAlive(*reader.View());
    }

    const std::string name = UseFreshMappingName();
    MappingWriter holder;
};

TEST_F(HostSimProcess, OncePublishesACompleteRecordAndShutsDown) {
    HoldMapping();
    const ChildEnd end = RunToEnd({"--once", "--seed", "5"});
    EXPECT_TRUE(end.Exited);
    EXPECT_EQ(end.Code, 0);

    const SharedTelemetryRecord& record = *holder.View();
    EXPECT_EQ(record.PluginAlive, 0);
    EXPECT_EQ(record.PlayerFlag, 1);
    EXPECT_EQ(Field(record.DriverName, 32), "Jos\xE9 \xD1\xFA\xF1" "ez");  // Windows-1252
    EXPECT_EQ(Field(record.VehicleName, 64), "Formula Telvane F3");
    EXPECT_EQ(Field(record.TrackName, 64), "Aut\xF3" "dromo Sierra Verde");
    EXPECT_EQ(record.VehicleCount, 20);
    EXPECT_EQ(record.EngineMaxRpm, 9200.0f);
    EXPECT_GT(record.TyrePressure[0], 150.0f);
}

TEST_F(HostSimProcess, EndsItsSessionAfterTheDuration) {
    HoldMapping();
    const ChildEnd end = RunToEnd({"--duration", "0.3", "--speedup", "10"});
    EXPECT_TRUE(end.Exited);
    EXPECT_EQ(end.Code, 0);
    EXPECT_EQ(holder.View()->PluginAlive, 0);
    EXPECT_EQ(holder.View()->VehicleCount, 20);
}

TEST_F(HostSimProcess, TermSignalShutsThePluginDownCleanly) {
    HoldMapping();
    ChildProcess simulator;
    ASSERT_TRUE(simulator.Start(kSimulator, {}));
    ASSERT_TRUE(SeesAlive(*holder.View()));
    simulator.Signal(SIGTERM);
    ChildEnd end;
    ASSERT_TRUE(simulator.WaitFor(milliseconds(10000), end));
    EXPECT_TRUE(end.Exited);
    EXPECT_EQ(end.Code, 0);
    EXPECT_EQ(holder.View()->PluginAlive, 0);
}

TEST_F(HostSimProcess, KilledSimulatorLeavesNoMappingBehind) {
    ChildProcess simulator;
    ASSERT_TRUE(simulator.Start(kSimulator, {}));
    {
        MappingReader reader;
        ASSERT_TRUE(OpenLive(reader));
    }
    simulator.Signal(SIGKILL);
    ChildEnd end;
    ASSERT_TRUE(simulator.WaitFor(milliseconds(10000), end));
    ASSERT_EQ(end.Signal, SIGKILL);

    // Nobody reset the alive flag, but nobody holds the mapping either: it is gone.
    EXPECT_FALSE(MappingReader().Open(name));
}

// A simulator held (SIGSTOP) for 4 s, as the process tests hold it while a panel starts,
// then let go: it drives on from where it stopped at its own pace. Were it to run the held
// time through in a burst, the panel and the test would each see a different few laps of
// 4 s x 50 = 200 simulated seconds go by in a moment.
TEST_F(HostSimProcess, LetGoAfterAHoldItDrivesOnInsteadOfRacingThroughTheHeldTime) {
    ChildProcess simulator;
    ASSERT_TRUE(simulator.Start(kSimulator, {"--speedup", "50", "--scoring-rate", "30", "--seed", "3"}));
    MappingReader reader;
    ASSERT_TRUE(OpenLive(reader));
    std::this_thread::sleep_for(milliseconds(1000));  // into its first laps

    SharedTelemetryRecord held{};
    HoldOnAWholeRecord(simulator, reader, held);
    std::this_thread::sleep_for(milliseconds(4000));
    simulator.Signal(SIGCONT);
    // 50 ms let go is 2.5 simulated seconds: a lap may end in it, never two.
    std::this_thread::sleep_for(milliseconds(50));
    SharedTelemetryRecord after{};
    while (!reader.CopyTo(after)) {
    }
    EXPECT_LE(after.LapCount - held.LapCount, 1) << "lap " << held.LapCount << " held, lap " << after.LapCount
                                                 << " 50 ms after it was let go";
    simulator.Signal(SIGKILL);
    ChildEnd end;
    EXPECT_TRUE(simulator.WaitFor(milliseconds(10000), end));
}

TEST_F(HostSimProcess, RefusesBadArgumentsAndAMissingPlugin) {
    const struct {
        std::vector<std::string> Args;
        int Code;
    } cases[] = {
        {{"--rate", "0"}, 2},
        {{"--bogus"}, 2},
        {{"--seed"}, 2},
        {{"--plugin", std::string(TELVANE_BIN_DIR) + "/missing.so", "--once"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args.front());
        const ChildEnd end = RunToEnd(c.Args);
        EXPECT_TRUE(end.Exited);
        EXPECT_EQ(end.Code, c.Code);
    }
}

}  // namespace
}  // namespace telvane::testing
