// The answers the interface's classes give for the queries a plugin leaves alone,
// reached by position through the virtual table as the host reaches them.
#include "tests/support/PluginUnderTest.h"

#include <gtest/gtest.h>

namespace telvane::testing {
namespace {

// Only the five operations every plugin object must provide.
class BareObject : public InternalsPluginV3 {
public:
    void Release() override {}
    PluginObjectInfo* InfoObject() override { return nullptr; }
    std::int32_t OptionCount() override { return 0; }
    void* OptionByKey(std::uint32_t) override { return nullptr; }
    void* OptionByIndex(std::uint32_t) override { return nullptr; }
};

TEST(HostInterface, EveryQueryDefaultsToFalse) {
    BareObject object;
    for (std::size_t position : {10u, 12u, 14u, 20u}) {
        SCOPED_TRACE(position);
        EXPECT_FALSE(CallAtPosition<bool>(&object, position));
    }
    EXPECT_FALSE((CallAtPosition<bool, std::uint32_t, std::uint32_t>(&object, 18, 1u, 2u)));
    for (std::size_t position : {19u, 27u}) {
        SCOPED_TRACE(position);
        EXPECT_FALSE((CallAtPosition<bool, std::uint32_t>(&object, position, 3u)));
    }
}

}  // namespace
}  // namespace telvane::testing
