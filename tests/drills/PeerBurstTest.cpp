// A peer posing as the relay's server that sends 10 MB at once or random bytes: the
// client neither crashes nor grows, and shows the next good frame.
#include <gtest/gtest.h>

#include <random>

#include "screen/net/FrameAssembler.h"
#include "screen/readings/TelemetryFrame.h"
#include "tests/support/DrillPeers.h"
#include "tests/support/ScreenProgram.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RelayFixture.h"
#include "tests/support/MemoryChecker.h"
#include "tests/support/WaitFor.h"

namespace telvane::testing {
namespace {

constexpr std::size_t kBurst = 10 * 1024 * 1024;
// What a client may grow by while it takes a burst; the burst itself is far more.
constexpr std::int64_t kGrowthKib = 8 * 1024;

std::string RandomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Frames of the greatest length a length field allows, their bodies random: each one
// is whole, and not one parses.
std::string LongestFrames(std::size_t size) {
    constexpr std::size_t kFrame = FrameAssembler::kMaxLength - 1;
    std::string bytes;
    bytes.reserve(size);
    std::uint32_t seed = 1;
    while (bytes.size() + kFrame <= size) {
        bytes += "032767";  // FrameAssembler::kMaxLength
        bytes += '\0';
        bytes += RandomBytes(kFrame - 7, seed++);
    }
    return bytes;
}

struct Burst {
    const char* name;
    std::string bytes;
};

std::vector<Burst> Bursts() {
    return {{"10 MB of random bytes", RandomBytes(kBurst, 99)},
            {"10 MB of frames of the greatest length", LongestFrames(kBurst)},
            {"a few random bytes", RandomBytes(1000, 7)}};
}

// A frame as a server sends it, told apart by its gear and status line.
std::string GoodFrame(std::int16_t gear, std::string_view status) {
    Reading reading;
    reading.InRealtime = 1;
    reading.Gear = gear;
    reading.VehicleName = "Formula Test";
    reading.EngineMaxRpm = 9000;
    reading.EngineRpm = 6000;
    return BuildFrame(reading, 1, status, '.');
}

std::int64_t ResidentOf(qint64 pid) { return ResidentKib(pid).value_or(-1); }

using PeerBurst = RelayFixture;

TEST_F(PeerBurst, TheClientInThisProcessShowsTheNextGoodFrame) {
    std::int16_t gear = 1;
    for (const Burst& burst : Bursts()) {
        SCOPED_TRACE(burst.name);
        BurstPeer peer;
        auto client = StartApp("client", {.Mode = 2, .Port = peer.port()});
        ASSERT_TRUE(WaitFor([&] { return peer.connected() && client->app().flags().ClientConnected; }));
        const std::int64_t before = ResidentOf(QCoreApplication::applicationPid());

        ASSERT_TRUE(peer.Send(burst.bytes));
        ASSERT_TRUE(WaitFor([&] { return UnreadBytesAt(peer.clientPort()) == 0; }));
        if (kResidentSizeMeaningful) {
            EXPECT_LT(ResidentOf(QCoreApplication::applicationPid()) - before, kGrowthKib);
        }

        // A frame the burst left unfinished may swallow the first good one; a server
        // sends one per tick, so the next comes through.
        ++gear;
        const std::string status = "after " + std::string(burst.name);
        EXPECT_TRUE(WaitFor([&] {
            if (client->text(Ctl::Label14) == std::to_string(gear) && client->text(Ctl::Label1) == status) return true;
            peer.Send(GoodFrame(gear, status));
            return false;
        }));
        EXPECT_EQ(client->app().tcpClient().State(), SocketComponent::kConnected);
    }
    if (!kResidentSizeMeaningful) {
        GTEST_SKIP() << kResidentSizeNotCompared;
    }
}

// Only this process sees the program's window; what shows that the program took the
// burst is that it read every byte, stays connected and kept its size.
TEST_F(PeerBurst, TheClientProgramReadsEverythingAndKeepsItsSize) {
    for (const Burst& burst : Bursts()) {
        SCOPED_TRACE(burst.name);
        BurstPeer peer;
        WriteScreenSettings(SettingsFile("client"), {.Mode = 2, .Port = peer.port()});
        auto client = StartScreenProgram(SettingsFile("client"));
        ASSERT_TRUE(client->started());
        ASSERT_TRUE(WaitFor([&] { return peer.connected(); })) << client->errorOutput();
        ASSERT_TRUE(peer.Send(GoodFrame(3, "before")));
        const std::int64_t before = ResidentOf(client->pid());

        ASSERT_TRUE(peer.Send(burst.bytes)) << client->errorOutput();
        ASSERT_TRUE(WaitFor([&] { return UnreadBytesAt(peer.clientPort()) == 0; })) << client->errorOutput();
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(peer.Send(GoodFrame(4, "after")));
        ASSERT_TRUE(WaitFor([&] { return UnreadBytesAt(peer.clientPort()) == 0; }));
        EXPECT_TRUE(client->running()) << client->errorOutput();
        EXPECT_TRUE(peer.connected());
        if (kResidentSizeMeaningful) {
            EXPECT_LT(ResidentOf(client->pid()) - before, kGrowthKib);
        }
    }
    if (!kResidentSizeMeaningful) {
        GTEST_SKIP() << kResidentSizeNotCompared;
    }
}

}  // namespace
}  // namespace telvane::testing
