// The four exports and the info object, reached the way the host reaches them.
#include "tests/support/PluginUnderTest.h"

#include <gtest/gtest.h>
#include <link.h>

#include <cstdint>
#include <cstring>
#include <string_view>

namespace telvane::testing {
namespace {

constexpr std::string_view kFullName = "Telvane Easy Plugin - 2009 - InternalsPlugin";

// True when `size` bytes from `start` hold `text`. A plain loop, exempt from the address
// sanitizer: the plugin's segments hold its guard zones between globals, and a library
// search would be checked against them.
__attribute__((no_sanitize("address"))) bool RawBytesHold(const char* start, std::size_t size,
                                                          std::string_view text) {
    for (std::size_t at = 0; at + text.size() <= size; ++at) {
        std::size_t matched = 0;
        while (matched < text.size() && start[at + matched] == text[matched]) {
            ++matched;
        }
        if (matched == text.size()) {
            return true;
        }
    }
    return false;
}

// True when the plugin's writeable memory holds `text` with its terminator: a buffer
// filled at run time, since literals live in read-only memory.
bool WriteableMemoryHolds(std::string_view text) {
    struct Search {
        std::string_view Text;
        bool Found = false;
    } search{text};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& search = *static_cast<Search*>(data);
            if (info->dlpi_name == nullptr || !std::string_view(info->dlpi_name).ends_with(kPluginFileName)) {
                return 0;
            }
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) == 0) {
                    continue;
                }
                const auto* start = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
                search.Found = search.Found ||
                               RawBytesHold(start, segment.p_memsz,
                                            std::string_view(search.Text.data(), search.Text.size() + 1));
            }
            return 1;
        },
        &search);
    return search.Found;
}

TEST(PluginExports, FullNameIsFilledWhenTheLibraryLoads) {
    PluginLibrary library;
    ASSERT_TRUE(library.Load(BuiltPluginPath())) << library.Error();
    // No export has been called yet.
    EXPECT_TRUE(WriteableMemoryHolds(kFullName));

    PluginObjectInfo* info = library.ObjectInfo(0);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(std::string_view(info->FullName()), kFullName);
    EXPECT_EQ(std::strlen(info->FullName()), 44u);
}

TEST(PluginExports, NameVersionAndObjectCount) {
    PluginLibrary library;
    ASSERT_TRUE(library.Load(BuiltPluginPath())) << library.Error();
    EXPECT_STREQ(library.Name(), "Telvane Easy Plugin - 2009");
    EXPECT_EQ(library.Version(), 1);
    EXPECT_EQ(library.ObjectCount(), 1);
}

TEST(PluginExports, OnlyIndexZeroHasAnInfoObject) {
    PluginLibrary library;
    ASSERT_TRUE(library.Load(BuiltPluginPath())) << library.Error();
    PluginObjectInfo* first = library.ObjectInfo(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(library.ObjectInfo(0), first);
    for (std::uint32_t index : {1u, 2u, 1000u, 0x80000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(library.ObjectInfo(index), nullptr);
    }
}

TEST(PluginExports, InfoOperationsAnswerAtTheirPositions) {
    PluginLibrary library;
    ASSERT_TRUE(library.Load(BuiltPluginPath())) << library.Error();
    PluginObjectInfo* info = library.ObjectInfo(0);
    ASSERT_NE(info, nullptr);

    const struct {
        std::size_t Position;
        std::string_view Text;
    } texts[] = {{1, "InternalsPlugin"}, {2, kFullName}, {3, "Telvane Plugin Easy"}, {5, "Internals"}};
    for (const auto& expected : texts) {
        SCOPED_TRACE(expected.Position);
        EXPECT_EQ(std::string_view(CallAtPosition<const char*>(info, expected.Position)), expected.Text);
    }
    EXPECT_EQ(CallAtPosition<std::int32_t>(info, 4), 9);
    EXPECT_EQ(CallAtPosition<std::int32_t>(info, 6), 3);
}

TEST(PluginExports, CreateObjectMakesANewObjectEachTime) {
    PluginLibrary library;
    ASSERT_TRUE(library.Load(BuiltPluginPath())) << library.Error();
    PluginObjectInfo* info = library.ObjectInfo(0);
    ASSERT_NE(info, nullptr);

    auto* first = static_cast<InternalsPluginV3*>(CallAtPosition<void*>(info, 7));
    auto* second = static_cast<InternalsPluginV3*>(CallAtPosition<void*>(info, 7));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Each knows the library's info object, and the host destroys each through its destructor.
    EXPECT_EQ(CallAtPosition<PluginObjectInfo*>(first, 2), info);
    EXPECT_EQ(CallAtPosition<PluginObjectInfo*>(second, 2), info);
    delete first;
    delete second;
}

TEST(PluginLibraryLoading, ReportsAMissingLibraryAndMissingExports) {
    PluginLibrary library;
    EXPECT_FALSE(library.Load(std::string(TELVANE_BIN_DIR) + "/no-such-plugin.so"));
    EXPECT_FALSE(library.Error().empty());
    EXPECT_FALSE(library.IsLoaded());

    // A real library without the exports is refused, naming the first one missing.
    EXPECT_FALSE(library.Load("libm.so.6"));
    EXPECT_NE(library.Error().find("GetPluginName"), std::string::npos) << library.Error();
    EXPECT_FALSE(library.IsLoaded());
}

}  // namespace
}  // namespace telvane::testing
