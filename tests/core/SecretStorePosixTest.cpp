// The secret store on Linux: a file only its user may read, in a folder only its user
// may open, and a file that others could read is refused rather than used.
#include "screen/core/SecretStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/support/TempDir.h"

namespace telvane {
namespace {

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST(SecretStorePosixTest, StoresPrivatelyAndReadsBack) {
    testing::TempDir dir;
    const SecretStore store(dir / "config" / "telvane");
    EXPECT_EQ(store.Store("team-broker", "s3cret pass\n"), SecretFault::None);
    EXPECT_EQ(ModeOf(dir / "config" / "telvane"), 0700u);
    EXPECT_EQ(ModeOf(dir / "config" / "telvane" / "team-broker.secret"), 0600u);
    SecretFault fault = SecretFault::Unreadable;
    EXPECT_EQ(store.Read("team-broker", &fault), "s3cret pass\n");
    EXPECT_EQ(fault, SecretFault::None);

    EXPECT_EQ(store.Store("team-broker", "newer"), SecretFault::None);
    EXPECT_EQ(store.Read("team-broker"), "newer");
    EXPECT_FALSE(std::filesystem::exists(dir / "config" / "telvane" / "team-broker.secret.new"));
    EXPECT_EQ(store.Forget("team-broker"), SecretFault::None);
    EXPECT_FALSE(store.Read("team-broker", &fault));
    EXPECT_EQ(fault, SecretFault::Missing);
    EXPECT_EQ(store.Forget("team-broker"), SecretFault::Missing);
}

TEST(SecretStorePosixTest, RefusesAFileOthersMayReadAndNamesOutsideTheRule) {
    testing::TempDir dir;
    const SecretStore store(dir.path());
    ASSERT_EQ(store.Store("team-broker", "x"), SecretFault::None);
    ::chmod((dir / "team-broker.secret").c_str(), 0644);
    SecretFault fault = SecretFault::None;
    EXPECT_FALSE(store.Read("team-broker", &fault));
    EXPECT_EQ(fault, SecretFault::NotPrivate);

    for (const std::string_view name : {"", "../passwd", "Team", "a/b", "123456789012345678901234567890123"}) {
        EXPECT_EQ(store.Store(name, "x"), SecretFault::BadName) << name;
        EXPECT_FALSE(store.Read(name, &fault));
        EXPECT_EQ(fault, SecretFault::BadName);
    }
}

TEST(SecretStorePosixTest, TheUsersStoreIsInTheConfigurationFolder) {
    testing::TempDir dir;
    ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    const auto store = SecretStore::ForUser();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->folder(), dir / "telvane");
}

}  // namespace
}  // namespace telvane
