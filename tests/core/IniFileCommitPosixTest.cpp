// How a settings-file write meets POSIX file systems: permissions, links, a full disk,
// a read-only folder.
#include "tests/core/IniFileFixture.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace telvane {
namespace {

TEST_F(IniFileTest, WriteReplacesTheFileAtomicallyAndKeepsItsPermissions) {
    Store("[Opcions]\nScanTime=500\n");
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement
    // that did not copy the old mode would show.
    fs::permissions(path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(ini_.Write("Opcions", "ScanTime", "150"));
    EXPECT_EQ(fs::status(path()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"rFactor Telvane.ini"});
}

TEST_F(IniFileTest, NewFileGetsTheUsualPermissions) {
    // umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_TRUE(ini_.Write("Opcions", "ScanTime", "150"));
    struct stat st {};
    ASSERT_EQ(::stat(path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

// Replacing the link itself by a new file would leave real.ini at its old value, so the write has
// to reach the link's target.
TEST_F(IniFileTest, WriteThroughASymbolicLinkChangesTheLinkedFile) {
    const fs::path real = dir_ / "real.ini";
    testing::StoreBytes(real, "[S]\nk=1\n");
    fs::create_symlink(real, path());
    ASSERT_TRUE(ini_.Write("S", "k", "2"));
    EXPECT_TRUE(fs::is_symlink(path()));
    EXPECT_EQ(IniFile(real).Read("S", "k"), "2");
}

// The write itself fails (the file-size limit stands in for a full disk, which a test
// cannot count on; it holds for root too).
TEST_F(IniFileTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
    const std::string before = "[Opcions]\nScanTime=500\n";
    Store(before);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Exceeding the limit raises SIGXFSZ, which by default ends the process; when it is ignored,
    // the write call fails with EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops, since an unprivileged process could not raise a lowered hard
    // limit again.
    rlimit small = old;
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept in a variable and the limit restored before the expectations, whose
    // output could otherwise hit the limit too.
    const bool written = ini_.Write("Opcions", "Idioma", std::string(100, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"rFactor Telvane.ini"});
}

TEST_F(IniFileTest, FailedWriteInAReadOnlyFolderLeavesTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const std::string before = "[Opcions]\nScanTime=500\n";
    Store(before);
    // Without write permission no entry can be created or renamed in the folder. The permissions
    // return before the expectations, so that the folder can be emptied afterwards.
    fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const bool written = ini_.Write("Opcions", "ScanTime", "150");
    fs::permissions(dir_.path(), fs::perms::owner_all);
    EXPECT_FALSE(written);
    EXPECT_EQ(Stored(), before);
}

}  // namespace
}  // namespace telvane
