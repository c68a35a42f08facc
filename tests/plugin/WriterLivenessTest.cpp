// The writer's liveness token beside the mapping: a reader tells a writer that is alive
// from one that ended or died, even while its own hold keeps the dead writer's record,
// and reads a writer without a token by the record's flags alone.
#include "shared/NamedMapping.h"
#include "shared/WriterLiveness.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PluginUnderTest.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>

namespace telvane::testing {
namespace {

using std::chrono::milliseconds;

bool TokenNameExists(const std::string& mappingName) {
    const int fd = shm_open(("/" + WriterTokenName(mappingName)).c_str(), O_RDONLY, 0);
    if (fd >= 0) {
        close(fd);
    }
    return fd >= 0;
}

class WriterLiveness : public ::testing::Test {
protected:
    ~WriterLiveness() override {
        // What killed writers leave behind.
        shm_unlink(("/" + WriterTokenName(name)).c_str());
    }

    // A writer in a process of its own, publishing PluginAlive until it is killed.
    void StartWriterProcess(ChildProcess& writer) {
        ASSERT_TRUE(writer.ForkHolding([this] {
            static MappingWriter mapping;
            if (!mapping.Create(name) || !mapping.Map()) {
                return false;
            }
            mapping.View()->PluginAlive = 1;
            return mapping.HoldsToken();
        }));
    }

    static void Kill(ChildProcess& holder) {
        holder.Signal(SIGKILL);
        ChildEnd end;
        ASSERT_TRUE(holder.WaitFor(milliseconds(5000), end));
    }

    const std::string name = UseFreshMappingName();
};

TEST_F(WriterLiveness, AReaderHoldingTheRecordSeesItsWriterDie) {
    ChildProcess writer;
    StartWriterProcess(writer);
    MappingReader reader;
    ASSERT_TRUE(reader.Open(name) && reader.Map());
    EXPECT_EQ(reader.Writer(), WriterState::Alive);

    Kill(writer);
    // The reader's hold keeps the dead writer's record, flag and all.
    EXPECT_EQ(reader.View()->PluginAlive, 1);
    EXPECT_EQ(reader.Writer(), WriterState::Gone);
    EXPECT_EQ(reader.Writer(), WriterState::Gone);  // testing takes nothing

    // A simulator started again takes the token the dead one left and joins the record.
    ChildProcess again;
    StartWriterProcess(again);
    EXPECT_EQ(reader.Writer(), WriterState::Alive);
    Kill(again);
    EXPECT_EQ(reader.Writer(), WriterState::Gone);
}

TEST_F(WriterLiveness, AReaderThatFindsTheRecordAbandonedRemovesTheDeadWritersToken) {
    ChildProcess writer;
    StartWriterProcess(writer);
    Kill(writer);
    ASSERT_TRUE(TokenNameExists(name));
    EXPECT_FALSE(MappingReader().Open(name));
    EXPECT_FALSE(TokenNameExists(name));
}

TEST_F(WriterLiveness, AWriterThatEndsNormallyTakesTheNameWithIt) {
    MappingWriter writer;
    ASSERT_TRUE(writer.Create(name));
    EXPECT_TRUE(writer.HoldsToken());
    MappingReader reader;
    ASSERT_TRUE(reader.Open(name));
    EXPECT_EQ(reader.Writer(), WriterState::Alive);

    writer.Release();
    EXPECT_FALSE(writer.HoldsToken());
    EXPECT_EQ(reader.Writer(), WriterState::Gone);
    EXPECT_FALSE(TokenNameExists(name));
    reader.Release();
    EXPECT_EQ(reader.Writer(), WriterState::Unknown);
}

TEST_F(WriterLiveness, TheTokenStaysWhileAnyWriterHoldsIt) {
    MappingWriter first;
    MappingWriter second;
    ASSERT_TRUE(first.Create(name));
    ASSERT_TRUE(second.Create(name));
    EXPECT_TRUE(second.HoldsToken());
    MappingReader reader;
    ASSERT_TRUE(reader.Open(name));

    first.Release();
    EXPECT_TRUE(TokenNameExists(name));
    EXPECT_EQ(reader.Writer(), WriterState::Alive);
    second.Release();
    EXPECT_EQ(reader.Writer(), WriterState::Gone);
    EXPECT_FALSE(TokenNameExists(name));
}

TEST_F(WriterLiveness, AWriterWithoutATokenIsReadByItsFlagsAlone) {
    // What a writer from before the token does: the mapping and its holder's lock, nothing else.
    const int fd = shm_open(("/" + name).c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_SH), 0);
    ASSERT_EQ(ftruncate(fd, sizeof(SharedTelemetryRecord)), 0);

    MappingReader reader;
    ASSERT_TRUE(reader.Open(name) && reader.Map());
    EXPECT_EQ(reader.Writer(), WriterState::Unknown);
    close(fd);
    EXPECT_EQ(reader.Writer(), WriterState::Unknown);
    reader.Release();
    shm_unlink(("/" + name).c_str());
}

TEST_F(WriterLiveness, ATokenWhoseNameCannotBeHeldLeavesTheWriterWithout) {
    // The mapping's name fits; with the suffix, the token's no longer does.
    const std::string longName(195, 'x');
    MappingWriter writer;
    ASSERT_TRUE(writer.Create(longName));
    EXPECT_FALSE(writer.HoldsToken());
    MappingReader reader;
    ASSERT_TRUE(reader.Open(longName));
    EXPECT_EQ(reader.Writer(), WriterState::Unknown);
}

TEST_F(WriterLiveness, ThePluginHoldsTheTokenFromStartUpUntilUnloaded) {
    MappingReader reader;
    {
        PluginUnderTest plugin;
        plugin.Object().OnStartup();
        ASSERT_TRUE(reader.Open(plugin.MappingName()));
        EXPECT_EQ(reader.Writer(), WriterState::Alive);
        plugin.Object().OnShutdown();
        // Shut down, still loaded: the flag says so, the token stays.
        EXPECT_EQ(reader.Writer(), WriterState::Alive);
    }
    EXPECT_EQ(reader.Writer(), WriterState::Gone);
}

}  // namespace
}  // namespace telvane::testing
