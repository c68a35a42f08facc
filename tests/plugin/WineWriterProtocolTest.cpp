// The Windows plugin under Wine as native code meets it: a writer of the POSIX mapping
// that holds no flock and locks its token with a classic record lock (wineserver's
// translation of LockFileEx), as WriterLiveness.h states. Native readers attach to its
// record and never remove it while it lives, see it die, and clear what it leaves; a
// native writer leaves the record to it. The Wine drills run the real DLL.
#include "shared/NamedMapping.h"
#include "shared/WriterLiveness.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PluginUnderTest.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>

namespace telvane::testing {
namespace {

using std::chrono::milliseconds;

std::string ShmPath(const std::string& name) { return "/dev/shm/" + name; }

bool NameExists(const std::string& name) {
    struct stat info {};
    return stat(ShmPath(name).c_str(), &info) == 0;
}

// True while `name` leads to the object open on `fd`. By path, without opening it: a
// process that closes any descriptor of a file loses its classic locks on it, which
// wineserver avoids by keeping its descriptors open.
bool NamedObjectIs(const std::string& name, int fd) {
    struct stat named {};
    struct stat held {};
    return stat(ShmPath(name).c_str(), &named) == 0 && fstat(fd, &held) == 0 && named.st_ino == held.st_ino &&
           named.st_dev == held.st_dev;
}

// What the DLL's NativeMirror does, in the process that runs it: the token locked
// exclusively with a classic lock, then the mapping opened or made, sized to the record
// and mapped shared, no flock. Fills the record with `fill`, PluginAlive set.
bool PublishAsWineWriter(const std::string& name, unsigned char fill) {
    const int token = open(ShmPath(WriterTokenName(name)).c_str(), O_RDWR | O_CREAT, 0600);
    struct flock byteZero {};
    byteZero.l_type = F_WRLCK;
    byteZero.l_whence = SEEK_SET;
    byteZero.l_len = 1;
    if (token < 0 || fcntl(token, F_SETLK, &byteZero) != 0 || !NamedObjectIs(WriterTokenName(name), token)) {
        return false;
    }
    const int fd = open(ShmPath(name).c_str(), O_RDWR | O_CREAT, 0600);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 ||
        (info.st_size != sizeof(SharedTelemetryRecord) && ftruncate(fd, sizeof(SharedTelemetryRecord)) != 0)) {
        return false;
    }
    void* view = mmap(nullptr, sizeof(SharedTelemetryRecord), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (view == MAP_FAILED) {
        return false;
    }
    auto* record = static_cast<SharedTelemetryRecord*>(view);
    std::memset(record, fill, sizeof *record);
    record->PluginAlive = 1;
    return true;
}

class WineWriterProtocol : public ::testing::Test {
protected:
    // What a killed writer under Wine leaves, and what it keeps while it lives.
    ~WineWriterProtocol() override {
        shm_unlink(("/" + name).c_str());
        shm_unlink(("/" + WriterTokenName(name)).c_str());
    }

    std::unique_ptr<ChildProcess> StartWineWriter(unsigned char fill) {
        auto writer = std::make_unique<ChildProcess>();
        EXPECT_TRUE(writer->ForkHolding([this, fill] { return PublishAsWineWriter(name, fill); }));
        return writer;
    }

    static void Kill(ChildProcess& process) {
        process.Signal(SIGKILL);
        ChildEnd end;
        ASSERT_TRUE(process.WaitFor(milliseconds(5000), end));
    }

    const std::string name = UseFreshMappingName();
};

TEST_F(WineWriterProtocol, ReadersComeAndGoWhileItLivesAndClearWhatItLeavesWhenItDies) {
    auto writer = StartWineWriter(0x2A);
    for (int attach = 0; attach < 2; ++attach) {
        SCOPED_TRACE(attach);
        // No native process holds the object: a reader still takes it for a live one.
        MappingReader reader;
        ASSERT_TRUE(reader.Open(name) && reader.Map());
        EXPECT_EQ(reader.Writer(), WriterState::Alive);
        EXPECT_EQ(reader.View()->PluginAlive, 1);
        EXPECT_EQ(reader.View()->Gear, 0x2A2A2A2A);
        // The last native holder that lets go leaves both names to the living writer.
    }
    EXPECT_TRUE(NameExists(name));
    EXPECT_TRUE(NameExists(WriterTokenName(name)));

    MappingReader holding;
    ASSERT_TRUE(holding.Open(name) && holding.Map());
    Kill(*writer);
    EXPECT_EQ(holding.View()->PluginAlive, 1);  // its flag stays set
    EXPECT_EQ(holding.Writer(), WriterState::Gone);
    holding.Release();

    EXPECT_FALSE(MappingReader().Open(name));
    EXPECT_FALSE(NameExists(name));
    EXPECT_FALSE(NameExists(WriterTokenName(name)));
}

TEST_F(WineWriterProtocol, ANativeWriterLeavesTheRecordToIt) {
    auto writer = StartWineWriter(0x11);
    MappingWriter native;
    EXPECT_FALSE(native.Create(name));
    EXPECT_TRUE(native.Yielded());
    EXPECT_FALSE(native.IsOpen());
    EXPECT_FALSE(native.HoldsToken());

    // The plugin alike: it starts without publishing anything.
    {
        PluginUnderTest plugin;
        setenv(kMappingNameVariable, name.c_str(), 1);
        plugin.Object().OnStartup();
        plugin.Object().OnShutdown();
    }

    // Neither reset nor wrote the record.
    MappingReader reader;
    ASSERT_TRUE(reader.Open(name) && reader.Map());
    EXPECT_EQ(reader.Writer(), WriterState::Alive);
    EXPECT_EQ(reader.View()->PluginAlive, 1);
    EXPECT_EQ(reader.View()->Gear, 0x11111111);

    // Once it is gone, a native writer starts the record over.
    reader.Release();
    Kill(*writer);
    ASSERT_TRUE(native.Create(name) && native.Map());
    EXPECT_FALSE(native.Yielded());
    EXPECT_TRUE(native.HoldsToken());
    EXPECT_EQ(native.View()->Gear, 0);
}

TEST_F(WineWriterProtocol, ItCannotTakeTheRecordOfALivingNativeWriter) {
    MappingWriter native;
    ASSERT_TRUE(native.Create(name) && native.Map());
    native.View()->Gear = 3;
    ChildProcess writer;
    EXPECT_FALSE(writer.ForkHolding([this] { return PublishAsWineWriter(name, 0x77); }));
    EXPECT_EQ(native.View()->Gear, 3);
}

TEST_F(WineWriterProtocol, ItFollowsADeadNativeWriterUnderTheEyesOfAHoldingReader) {
    ChildProcess native;
    ASSERT_TRUE(native.ForkHolding([this] {
        static MappingWriter writer;
        if (!writer.Create(name) || !writer.Map()) return false;
        writer.View()->PluginAlive = 1;
        return true;
    }));
    MappingReader reader;
    ASSERT_TRUE(reader.Open(name) && reader.Map());
    Kill(native);
    EXPECT_EQ(reader.Writer(), WriterState::Gone);

    // It joins the object the reader holds, through the token the dead writer left.
    auto writer = StartWineWriter(0x05);
    EXPECT_EQ(reader.Writer(), WriterState::Alive);
    EXPECT_EQ(reader.View()->Gear, 0x05050505);
}

TEST_F(WineWriterProtocol, ProbingReadersNeverSplitItFromTheName) {
    // Readers that find the record with no native holder remove it only under the
    // token's write lock: one that saw a token that a native writer held a moment ago,
    // or none at all, must never remove the object a writer under Wine opened since.
    ChildProcess probers[2];
    for (ChildProcess& prober : probers) {
        ASSERT_TRUE(prober.ForkRepeating([this] {
            MappingReader reader;
            reader.Open(name);
        }));
    }
    for (int round = 0; round < 100; ++round) {
        auto writer = std::make_unique<ChildProcess>();
        // Probers hold the token's write lock for a moment while they remove things.
        bool held = false;
        for (int attempt = 0; attempt < 100 && !held; ++attempt) {
            held = writer->ForkHolding(
                [this, round] { return PublishAsWineWriter(name, static_cast<unsigned char>(round)); });
            if (!held) writer = std::make_unique<ChildProcess>();
        }
        ASSERT_TRUE(held) << round;
        MappingReader check;
        ASSERT_TRUE(check.Open(name) && check.Map()) << round;
        ASSERT_EQ(check.View()->LapCount & 0xFF, round & 0xFF) << round;
        ASSERT_EQ(check.Writer(), WriterState::Alive) << round;
        check.Release();
        Kill(*writer);
        // A native writer that comes and goes takes the token's name with it and leaves
        // the record: a prober that then finds no token must not remove the record
        // while the next writer makes a token of its own.
        LivenessToken passing;
        passing.Take(name);
    }
    for (ChildProcess& prober : probers) {
        Kill(prober);
    }
}

}  // namespace
}  // namespace telvane::testing
