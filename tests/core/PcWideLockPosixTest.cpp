// A name one holder on this PC has at a time: another holder, in this process or another,
// is refused it while the first lives, and has it once the first goes, even killed.
#include "screen/core/PcWideLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "tests/support/ChildProcess.h"

namespace telvane {
namespace {

// Of this test run alone, so that no other run on the PC holds it.
std::string NameOfThisRun(const std::string& what) { return "test-" + std::to_string(::getpid()) + "-" + what; }

TEST(PcWideLockTest, OneHolderInThisProcessAtATime) {
    const std::string name = NameOfThisRun("here");
    auto first = std::make_unique<PcWideLock>(name);
    EXPECT_TRUE(first->taken());
    EXPECT_FALSE(PcWideLock(name).taken());
    EXPECT_TRUE(PcWideLock(NameOfThisRun("other")).taken()) << "another name is another lock";
    first.reset();
    EXPECT_TRUE(PcWideLock(name).taken());
}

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
