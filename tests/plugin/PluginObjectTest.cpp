// The plugin object's table, position by position, and its life cycle as the host
// drives it: start-up, realtime, shut-down and release, seen in the published record.
#include "tests/support/PluginUnderTest.h"

#include <gtest/gtest.h>

#include <cstring>

namespace telvane::testing {
namespace {

// Host table positions of the plugin object's operations.
enum Position : std::size_t {
    kRelease = 1, kInfoObject = 2, kOptionCount = 3, kOptionByKey = 4, kOptionByIndex = 5,
    kOnStartup = 6, kOnShutdown = 7, kRealtimeBegins = 8, kRealtimeEnds = 9,
    kWantsTelemetry = 10, kTelemetryUpdate = 24, kScoringUpdate = 26,
};

bool SameBytes(const SharedTelemetryRecord& a, const SharedTelemetryRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class PluginObject : public ::testing::Test {
protected:
    void* Object() { return &plugin.Object(); }

    // Writes a marker straight into the mapping, so a later publish shows by its absence.
    void MarkMapping() {
        MappingWriter writer;
        ASSERT_TRUE(writer.Create(plugin.MappingName()) && writer.Map());
        writer.View()->TrackTemp = -999.0f;
    }
    bool MarkerStillThere() { return plugin.Published().TrackTemp == -999.0f; }

    void Telemetry(const HostTelemetry& telemetry) {
        CallAtPosition<void, const HostTelemetry*>(Object(), kTelemetryUpdate, &telemetry);
    }

    PluginUnderTest plugin;
    HostTelemetry telemetry{};
};

TEST_F(PluginObject, QueriesAnswerAsTheHostTableSays) {
    const struct {
        std::size_t Position;
        bool Answer;
    } plainQueries[] = {{10, true}, {12, false}, {14, false}, {20, true}};
    for (const auto& query : plainQueries) {
        SCOPED_TRACE(query.Position);
        EXPECT_EQ(CallAtPosition<bool>(Object(), query.Position), query.Answer);
    }
    EXPECT_FALSE((CallAtPosition<bool, std::uint32_t, std::uint32_t>(Object(), 18, 1u, 2u)));
    EXPECT_FALSE((CallAtPosition<bool, std::uint32_t>(Object(), 19, 7u)));
    EXPECT_FALSE((CallAtPosition<bool, std::uint32_t>(Object(), 27, 7u)));

    EXPECT_EQ(CallAtPosition<std::int32_t>(Object(), kOptionCount), 0);
    EXPECT_EQ((CallAtPosition<void*, std::uint32_t>(Object(), kOptionByKey, 0u)), nullptr);
    EXPECT_EQ((CallAtPosition<void*, std::uint32_t>(Object(), kOptionByIndex, 0u)), nullptr);
    EXPECT_EQ(CallAtPosition<PluginObjectInfo*>(Object(), kInfoObject), plugin.Library().ObjectInfo(0));
}

TEST_F(PluginObject, OperationsWithoutEffectNeitherChangeNorPublish) {
    CallAtPosition<void>(Object(), kOnStartup);
    const SharedTelemetryRecord before = plugin.Published();
    MarkMapping();
    unsigned char junk[1024];
    std::memset(junk, 0x5A, sizeof junk);
    for (std::size_t position : {11u, 13u, 21u, 25u}) {
        CallAtPosition<void, const void*>(Object(), position, junk);
    }
    CallAtPosition<void, float>(Object(), 15, 0.01f);
    for (std::size_t position : {16u, 17u, 22u, 23u}) {
        CallAtPosition<void>(Object(), position);
    }
    EXPECT_TRUE(MarkerStillThere());

    // The next publish shows that the record itself is as it was.
    CallAtPosition<void>(Object(), kOnStartup);
    EXPECT_TRUE(SameBytes(plugin.Published(), before));
}

TEST_F(PluginObject, StartupPublishesAliveOverAnAllZeroRecord) {
    EXPECT_FALSE(MappingReader().Open(plugin.MappingName()));
    CallAtPosition<void>(Object(), kOnStartup);
    SharedTelemetryRecord expected{};
    expected.PluginAlive = 1;
    EXPECT_TRUE(SameBytes(plugin.Published(), expected));
}

TEST_F(PluginObject, StartupJoinsAMappingThatAlreadyExists) {
    // Someone (the display program of an earlier run) still holds the mapping.
    MappingWriter earlier;
    ASSERT_TRUE(earlier.Create(plugin.MappingName()) && earlier.Map());
    std::memset(earlier.View(), 0x77, sizeof(SharedTelemetryRecord));

    CallAtPosition<void>(Object(), kOnStartup);
    SharedTelemetryRecord expected{};
    expected.PluginAlive = 1;
    EXPECT_TRUE(SameBytes(*earlier.View(), expected));
}

TEST_F(PluginObject, SecondStartupKeepsPublishingToTheSameMapping) {
    CallAtPosition<void>(Object(), kOnStartup);
    MappingReader reader;
    ASSERT_TRUE(reader.Open(plugin.MappingName()) && reader.Map());
    CallAtPosition<void>(Object(), kOnShutdown);
    EXPECT_EQ(reader.View()->PluginAlive, 0);
    CallAtPosition<void>(Object(), kOnStartup);
    EXPECT_EQ(reader.View()->PluginAlive, 1);
}

TEST_F(PluginObject, RealtimeReachesTheRecordOnlyWithTheNextTelemetryUpdate) {
    CallAtPosition<void>(Object(), kOnStartup);
    MarkMapping();
    CallAtPosition<void>(Object(), kRealtimeBegins);
    EXPECT_TRUE(MarkerStillThere());
    EXPECT_EQ(plugin.Published().InRealtime, 0);
    Telemetry(telemetry);
    EXPECT_EQ(plugin.Published().InRealtime, 1);

    CallAtPosition<void>(Object(), kRealtimeEnds);
    EXPECT_EQ(plugin.Published().InRealtime, 1);
    Telemetry(telemetry);
    EXPECT_EQ(plugin.Published().InRealtime, 0);
}

TEST_F(PluginObject, StartupClearsTheRealtimeFlag) {
    CallAtPosition<void>(Object(), kRealtimeBegins);
    CallAtPosition<void>(Object(), kOnStartup);
    Telemetry(telemetry);
    EXPECT_EQ(plugin.Published().InRealtime, 0);
}

TEST_F(PluginObject, ShutdownPublishesNotAliveAndKeepsTheValues) {
    CallAtPosition<void>(Object(), kOnStartup);
    telemetry.Gear = 4;
    Telemetry(telemetry);
    CallAtPosition<void>(Object(), kOnShutdown);
    SharedTelemetryRecord published = plugin.Published();
    EXPECT_EQ(published.PluginAlive, 0);
    EXPECT_EQ(published.Gear, 4);

    // A telemetry update after shut-down publishes again, still not alive.
    telemetry.Gear = 5;
    Telemetry(telemetry);
    published = plugin.Published();
    EXPECT_EQ(published.PluginAlive, 0);
    EXPECT_EQ(published.Gear, 5);
}

TEST_F(PluginObject, ReleaseThenDestructorPublishesNotAliveOnce) {
    CallAtPosition<void>(Object(), kOnStartup);
    CallAtPosition<void>(Object(), kRelease);
    EXPECT_EQ(plugin.Published().PluginAlive, 0);
    MarkMapping();
    plugin.Host().Destroy();
    EXPECT_TRUE(MarkerStillThere());
}

TEST_F(PluginObject, ShutdownThenReleasePublishesTwiceTheSame) {
    CallAtPosition<void>(Object(), kOnStartup);
    CallAtPosition<void>(Object(), kOnShutdown);
    SharedTelemetryRecord first = plugin.Published();
    MarkMapping();
    CallAtPosition<void>(Object(), kRelease);
    EXPECT_FALSE(MarkerStillThere());
    EXPECT_TRUE(SameBytes(plugin.Published(), first));
    EXPECT_EQ(first.PluginAlive, 0);
}

TEST(PluginWithoutMapping, SkipsPublishingWhenTheMappingCannotBeCreated) {
    PluginUnderTest plugin;
    // A name the system refuses: start-up gets no mapping, and nothing is published.
    setenv(kMappingNameVariable, "bad/name", 1);
    InternalsPluginV3& object = plugin.Object();
    object.OnStartup();
    object.TelemetryUpdate(HostTelemetry{});
    object.OnShutdown();
    EXPECT_FALSE(MappingReader().Open(plugin.MappingName()));
}

}  // namespace
}  // namespace telvane::testing
