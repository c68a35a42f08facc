// A name one holder on this PC has at a time: another holder is refused it while the first
// lives, and has it once the first goes.
#include "screen/core/PcWideLock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>

namespace telvane {
namespace {

// Of this test run alone, so that no other run on the PC holds it.
std::string NameOfThisRun(const std::string& what) {
    static const std::string run = std::to_string(std::random_device{}()) + "-" +
                                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    return "test-" + run + "-" + what;
}

TEST(PcWideLockTest, OneHolderAtATime) {
    const std::string name = NameOfThisRun("here");
    auto first = std::make_unique<PcWideLock>(name);
    EXPECT_TRUE(first->taken());
    EXPECT_FALSE(PcWideLock(name).taken());
    EXPECT_TRUE(PcWideLock(NameOfThisRun("other")).taken()) << "another name is another lock";
    first.reset();
    EXPECT_TRUE(PcWideLock(name).taken());
}

}  // namespace
}  // namespace telvane
