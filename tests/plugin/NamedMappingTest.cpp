// The named mapping as both deliverables use it: it exists while some process holds
// it, a name left behind by ended processes counts as absent, the reader's view is
// read-only.
#include "shared/NamedMapping.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PluginUnderTest.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace telvane::testing {
namespace {

using std::chrono::milliseconds;

// Whether the system still has an object under the name, whoever holds it.
bool NameExists(const std::string& name) {
    const int fd = shm_open(("/" + name).c_str(), O_RDONLY, 0);
    if (fd >= 0) {
        close(fd);
    }
    return fd >= 0;
}

bool CreateAndMap(MappingWriter& writer, const std::string& name) { return writer.Create(name) && writer.Map(); }
bool OpenAndMap(MappingReader& reader, const std::string& name) { return reader.Open(name) && reader.Map(); }

class NamedMapping : public ::testing::Test {
protected:
    // The liveness token that killed writers leave behind.
    ~NamedMapping() override { shm_unlink(("/" + WriterTokenName(name)).c_str()); }

    // Kills `holder` the hard way and waits until it is gone.
    static void Kill(ChildProcess& holder) {
        holder.Signal(SIGKILL);
        ChildEnd end;
        ASSERT_TRUE(holder.WaitFor(milliseconds(5000), end));
        ASSERT_EQ(end.Signal, SIGKILL);
    }

    // What a crashed host leaves: a mapping it created and filled with `fill` bytes.
    void LeaveMappingOfAKilledHost(unsigned char fill) {
        ChildProcess host;
        ASSERT_TRUE(host.ForkHolding([this, fill] {
            static MappingWriter writer;  // held until the process dies
            if (!CreateAndMap(writer, name)) {
                return false;
            }
            std::memset(writer.View(), fill, sizeof(SharedTelemetryRecord));
            return true;
        }));
        Kill(host);
        ASSERT_TRUE(NameExists(name));
    }

    const std::string name = UseFreshMappingName();
};

TEST_F(NamedMapping, ReaderFindsNothingBeforeAWriter) {
    MappingReader reader;
    EXPECT_FALSE(reader.Open(name));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_FALSE(reader.Map());
    SharedTelemetryRecord copy{};
    copy.Gear = 3;
    EXPECT_FALSE(reader.CopyTo(copy));
    EXPECT_EQ(copy.Gear, 3);
}

TEST_F(NamedMapping, ReaderSeesWhatTheWriterPublishes) {
    MappingWriter writer;
    ASSERT_TRUE(CreateAndMap(writer, name));
    SharedTelemetryRecord zero{};
    EXPECT_EQ(std::memcmp(writer.View(), &zero, sizeof zero), 0);

    MappingReader reader;
    ASSERT_TRUE(OpenAndMap(reader, name));
    writer.View()->Gear = 6;
    SharedTelemetryRecord copy{};
    ASSERT_TRUE(reader.CopyTo(copy));
    EXPECT_EQ(copy.Gear, 6);
}

TEST_F(NamedMapping, ReadersViewCannotBeWritten) {
    MappingWriter writer;
    ASSERT_TRUE(CreateAndMap(writer, name));
    MappingReader reader;
    ASSERT_TRUE(OpenAndMap(reader, name));
    auto* view = const_cast<SharedTelemetryRecord*>(reader.View());
    EXPECT_EXIT(
        {
            // The default action, even where a sanitizer has its own handler for the fault.
            signal(SIGSEGV, SIG_DFL);
            view->Gear = 1;
            _exit(0);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EQ(writer.View()->Gear, 0);
}

TEST_F(NamedMapping, ASecondWriterJoinsAndKeepsTheBytes) {
    MappingWriter first;
    ASSERT_TRUE(CreateAndMap(first, name));
    first.View()->Fuel = 42.5f;
    MappingWriter second;
    ASSERT_TRUE(CreateAndMap(second, name));
    EXPECT_EQ(second.View()->Fuel, 42.5f);
    second.View()->Gear = 2;
    EXPECT_EQ(first.View()->Gear, 2);
}

TEST_F(NamedMapping, EndsWithItsLastHolder) {
    MappingWriter writer;
    ASSERT_TRUE(CreateAndMap(writer, name));
    writer.View()->Gear = 5;
    MappingReader reader;
    ASSERT_TRUE(OpenAndMap(reader, name));

    // The writer goes; the reader's hold keeps the mapping and its bytes.
    writer.Release();
    EXPECT_FALSE(writer.IsOpen());
    MappingReader another;
    ASSERT_TRUE(OpenAndMap(another, name));
    EXPECT_EQ(another.View()->Gear, 5);
    another.Release();

    reader.Release();
    EXPECT_FALSE(NameExists(name));
    EXPECT_FALSE(MappingReader().Open(name));
}

TEST_F(NamedMapping, AWriterThatLetsGoLastTakesBothNamesWithIt) {
    MappingWriter first;
    MappingWriter second;
    ASSERT_TRUE(CreateAndMap(first, name) && CreateAndMap(second, name));
    first.Release();
    EXPECT_TRUE(NameExists(name));
    EXPECT_TRUE(NameExists(WriterTokenName(name)));
    second.Release();
    EXPECT_FALSE(NameExists(name));
    EXPECT_FALSE(NameExists(WriterTokenName(name)));
}

TEST_F(NamedMapping, KilledWritersMappingIsAbsentAndItsNameRemoved) {
    LeaveMappingOfAKilledHost(0x01);
    EXPECT_FALSE(MappingReader().Open(name));
    EXPECT_FALSE(NameExists(name));
}

TEST_F(NamedMapping, WriterAfterAKilledHolderStartsFromZero) {
    LeaveMappingOfAKilledHost(0x6B);
    MappingWriter writer;
    ASSERT_TRUE(CreateAndMap(writer, name));
    SharedTelemetryRecord zero{};
    EXPECT_EQ(std::memcmp(writer.View(), &zero, sizeof zero), 0);
}

TEST_F(NamedMapping, KilledReaderLeavesNoMappingBehind) {
    MappingWriter writer;
    ASSERT_TRUE(CreateAndMap(writer, name));
    writer.View()->PluginAlive = 1;
    ChildProcess display;
    ASSERT_TRUE(display.ForkHolding([this] {
        static MappingReader reader;
        return OpenAndMap(reader, name);
    }));
    writer.Release();  // the host ends while the display program still holds on
    ASSERT_TRUE(NameExists(name));
    Kill(display);

    EXPECT_FALSE(MappingReader().Open(name));
    EXPECT_FALSE(NameExists(name));
}

TEST_F(NamedMapping, ProbingReadersNeverSplitAWriterFromTheName) {
    // A reader that finds the mapping between a writer's steps may remove the name; the
    // writer must then notice and start over, never keep an object nobody can find.
    ChildProcess probers[2];
    for (ChildProcess& prober : probers) {
        ASSERT_TRUE(prober.ForkRepeating([this] {
            MappingReader reader;
            reader.Open(name);
        }));
    }
    for (int round = 0; round < 1000; ++round) {
        MappingWriter writer;
        ASSERT_TRUE(CreateAndMap(writer, name)) << round;
        writer.View()->LapCount = static_cast<std::int16_t>(round);
        MappingReader check;
        ASSERT_TRUE(OpenAndMap(check, name)) << round;
        ASSERT_EQ(check.View()->LapCount, round);
    }
    for (ChildProcess& prober : probers) {
        Kill(prober);
    }
    // A prober killed while it held the mapping left the name behind; the next opener clears it.
    MappingReader().Open(name);
    EXPECT_FALSE(NameExists(name));
}

TEST_F(NamedMapping, NameComesFromTheEnvironment) {
    const struct {
        const char* Value;  // null: unset
        std::string Expected;
    } cases[] = {{nullptr, "TelvaneMMF"}, {"", "TelvaneMMF"}, {"Elsewhere", "Elsewhere"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expected);
        if (c.Value == nullptr) {
            unsetenv(kMappingNameVariable);
        } else {
            setenv(kMappingNameVariable, c.Value, 1);
        }
        EXPECT_EQ(RecordMappingName(), c.Expected);
    }
}

TEST_F(NamedMapping, RefusesNamesTheSystemCannotHold) {
    for (const std::string& bad : {std::string(), std::string("a/b"), std::string(300, 'x')}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(MappingWriter().Create(bad));
        EXPECT_FALSE(MappingReader().Open(bad));
    }
}

}  // namespace
}  // namespace telvane::testing
