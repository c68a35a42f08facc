// The update calls run inside the simulator at its update rate: they must not allocate
// and must not enter the system. Allocation is counted by this program's own malloc,
// which the plugin's calls reach too; system calls are forbidden outright by the
// kernel's strict seccomp mode in a forked child.
#include "tests/support/PluginUnderTest.h"
#include "tests/support/MemoryChecker.h"
#include "tools/host/SessionModel.h"

#include <gtest/gtest.h>

#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>

namespace {

bool gCounting = false;
long gAllocations = 0;

}  // namespace

// Replacing these four replaces the allocator for the whole process, plugin included;
// not beside AddressSanitizer's allocator, which must see every block.
#if !TELVANE_ADDRESS_SANITIZER
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

void Count() {
    if (gCounting) {
        ++gAllocations;
    }
}

}  // namespace

extern "C" void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* pointer, std::size_t size) {
    Count();
    return __libc_realloc(pointer, size);
}
extern "C" void free(void* pointer) { __libc_free(pointer); }
#endif

namespace telvane::testing {
namespace {

// Counts the allocations made while `calls` runs.
template <typename Calls>
long AllocationsDuring(Calls&& calls) {
    gAllocations = 0;
    gCounting = true;
    calls();
    gCounting = false;
    return gAllocations;
}

class UpdateCalls : public ::testing::Test {
protected:
    void SetUp() override {
        if (kAddressSanitizer || UnderValgrind()) {
            GTEST_SKIP() << "under a memory checker, whose allocator this program cannot count and whose "
                            "runtime makes system calls of its own";
        }
        plugin.Object().OnStartup();
        plugin.Object().RealtimeBegins();
        session.Advance(30.0);  // driving, with a full field on the track
    }
    void Updates(const HostTelemetry& telemetry, const HostScoring& scoring) {
        for (int i = 0; i < 100; ++i) {
            plugin.Object().ScoringUpdate(scoring);
            plugin.Object().TelemetryUpdate(telemetry);
        }
    }

    PluginUnderTest plugin;
    SessionModel session{3};
};

TEST_F(UpdateCalls, CountingSeesAllocationsInsideThePlugin) {
    // Making an object allocates inside the plugin, so the counter does reach it.
    void* object = nullptr;
    EXPECT_GE(AllocationsDuring([&] { object = plugin.Library().ObjectInfo(0)->CreateObject(); }), 1);
    delete static_cast<InternalsPluginV3*>(object);
}

TEST_F(UpdateCalls, TelemetryAndScoringUpdatesAllocateNothing) {
    const HostTelemetry& telemetry = session.TelemetryRecord();
    const HostScoring& scoring = session.ScoringRecord();
    EXPECT_EQ(AllocationsDuring([&] { Updates(telemetry, scoring); }), 0);
    EXPECT_EQ(plugin.Published().VehicleCount, 20);
}

TEST_F(UpdateCalls, TelemetryAndScoringUpdatesMakeNoSystemCall) {
    const HostTelemetry& telemetry = session.TelemetryRecord();
    const HostScoring& scoring = session.ScoringRecord();
    InternalsPluginV3& object = plugin.Object();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // From here on any system call but read, write and exit kills the child.
        if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_STRICT) != 0) {
            _exit(77);
        }
        object.RealtimeEnds();
        Updates(telemetry, scoring);
        syscall(SYS_exit, 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "strict seccomp mode is not available here";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    // The child's updates went into the shared mapping: realtime ended, all 20 cars seen.
    const SharedTelemetryRecord record = plugin.Published();
    EXPECT_EQ(record.InRealtime, 0);
    EXPECT_EQ(record.VehicleCount, 20);
}

}  // namespace
}  // namespace telvane::testing
