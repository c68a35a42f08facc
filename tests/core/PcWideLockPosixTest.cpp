// The PC-wide lock across processes: a holder that is killed lets its name go.
#include "screen/core/PcWideLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/ChildProcess.h"

namespace telvane {
namespace {

// Of this test run alone, so that no other run on the PC holds it.
std::string NameOfThisRun(const std::string& what) { return "test-" + std::to_string(::getpid()) + "-" + what; }

TEST(PcWideLockTest, AKilledHolderLetsItsNameGo) {
    const std::string name = NameOfThisRun("child");
    testing::ChildProcess holder;
    ASSERT_TRUE(holder.ForkHolding([&] {
        static PcWideLock held(name);  // kept until the child is killed
        return held.taken();
    }));
    EXPECT_FALSE(PcWideLock(name).taken());
    holder.Kill();
    EXPECT_TRUE(PcWideLock(name).taken());
}

}  // namespace
}  // namespace telvane
