// The test helper that starts child programs: what a child writes on its error output
// while it runs reaches the test line by line, since drills wait for a running program to
// say something before they go on.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/WaitFor.h"

namespace telvane::testing {
namespace {

TEST(ChildProcess, ErrorOutputOfARunningChildArrivesAsItIsWrittenAndOnlyOnce) {
    ChildProcess child;
    ASSERT_TRUE(child.Start("/bin/sh", {"-c", "echo first >&2; sleep 0.3; echo second >&2; exec sleep 30"}));
    std::string seen;
    ASSERT_TRUE(WaitFor([&] { return (seen += child.errorOutput()).find("first\n") != std::string::npos; }, 5000));
    // Read once the child has written again: the second line follows the first.
    ASSERT_TRUE(WaitFor([&] { return (seen += child.errorOutput()).find("second\n") != std::string::npos; }, 5000))
        << seen;
    EXPECT_EQ(seen, "first\nsecond\n");
    EXPECT_EQ(child.errorOutput(), "");
    child.Kill();
}

}  // namespace
}  // namespace telvane::testing
