// The user's secret store on a desktop session: with a Secret Service on the session's bus
// the secrets live in the keyring and no file holds them; on a bus without one they fall
// back to the private file. Run by with-session-bus, which makes the bus and the home.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "screen/core/SecretStore.h"

namespace telvane {
namespace {

std::filesystem::path SecretFile(const SecretStore& store) { return store.folder() / "team-broker.secret"; }

TEST(WithKeyring, KeepsTheSecretInTheKeyringAndInNoFile) {
    const std::optional<SecretStore> store = SecretStore::ForUser();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->InKeyring());
    ASSERT_EQ(store->Store("team-broker", "pa ss"), SecretFault::None);
    EXPECT_FALSE(std::filesystem::exists(SecretFile(*store)));

    // Another run of the program finds it, and a new text replaces the old one.
    EXPECT_EQ(SecretStore::ForUser()->Read("team-broker"), "pa ss");
    ASSERT_EQ(store->Store("team-broker", "newer"), SecretFault::None);
    EXPECT_EQ(SecretStore::ForUser()->Read("team-broker"), "newer");
    EXPECT_FALSE(store->Read("other-name"));

    EXPECT_EQ(store->Forget("team-broker"), SecretFault::None);
    SecretFault fault = SecretFault::None;
    EXPECT_FALSE(store->Read("team-broker", &fault));
    EXPECT_EQ(fault, SecretFault::Missing);
    EXPECT_EQ(store->Forget("team-broker"), SecretFault::Missing);
}

TEST(WithKeyring, MovesAFileLeftFromASessionWithoutKeyringIntoTheKeyring) {
    const std::optional<SecretStore> store = SecretStore::ForUser();
    ASSERT_TRUE(store && store->InKeyring());
    const SecretStore filesOnly(store->folder());
    ASSERT_EQ(filesOnly.Store("team-broker", "from the file"), SecretFault::None);

    EXPECT_EQ(store->Read("team-broker"), "from the file");
    EXPECT_FALSE(std::filesystem::exists(SecretFile(*store)));
    EXPECT_EQ(SecretStore::ForUser()->Read("team-broker"), "from the file");
    EXPECT_EQ(store->Forget("team-broker"), SecretFault::None);
}

TEST(WithoutKeyring, ABusWithoutASecretServiceKeepsThePrivateFile) {
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
    const std::optional<SecretStore> store = SecretStore::ForUser();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->InKeyring());
    ASSERT_EQ(store->Store("team-broker", "pa ss"), SecretFault::None);
    struct stat info {};
    ASSERT_EQ(::stat(SecretFile(*store).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(SecretStore::ForUser()->Read("team-broker"), "pa ss");
}

}  // namespace
}  // namespace telvane
