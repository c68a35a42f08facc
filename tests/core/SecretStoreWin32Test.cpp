// The secret store on Windows: the secret is sealed for the user with DPAPI, so the file
// holds no clear text, and it reads back only through the store.
#include "screen/core/SecretStore.h"

#include <gtest/gtest.h>

#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

namespace telvane {
namespace {

TEST(SecretStoreWin32Test, SealsTheSecretAndReadsItBack) {
    testing::TempDir dir;
    const SecretStore store(dir / "telvane");
    ASSERT_EQ(store.Store("team-broker", "s3cret pass"), SecretFault::None);
    const std::string sealed = testing::StoredBytes(dir / "telvane" / "team-broker.secret");
    EXPECT_FALSE(sealed.empty());
    EXPECT_EQ(sealed.find("s3cret"), std::string::npos) << "no clear text in the file";
    EXPECT_EQ(store.Read("team-broker"), "s3cret pass");

    testing::StoreBytes(dir / "telvane" / "team-broker.secret", "not sealed");
    SecretFault fault = SecretFault::None;
    EXPECT_FALSE(store.Read("team-broker", &fault));
    EXPECT_EQ(fault, SecretFault::Unreadable);
    EXPECT_EQ(store.Forget("team-broker"), SecretFault::None);
    EXPECT_FALSE(store.Read("team-broker", &fault));
    EXPECT_EQ(fault, SecretFault::Missing);
    EXPECT_EQ(store.Store("../x", "y"), SecretFault::BadName);
}

}  // namespace
}  // namespace telvane
