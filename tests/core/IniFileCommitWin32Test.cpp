// How a settings-file write meets Windows: the file's marks, a read-only file, a file
// another program holds open.
#include "tests/core/IniFileFixture.h"

#include <windows.h>

namespace telvane {
namespace {

// On failure GetFileAttributesW returns INVALID_FILE_ATTRIBUTES, which has every bit set, so
// testing one mark means something only when the file exists.
DWORD Attributes(const fs::path& path) { return ::GetFileAttributesW(path.c_str()); }

TEST_F(IniFileTest, WriteKeepsTheFilesHiddenMark) {
    Store("[Opcions]\r\nScanTime=500\r\n");
    ASSERT_TRUE(::SetFileAttributesW(path().c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(ini_.Write("Opcions", "ScanTime", "150"));
    EXPECT_EQ(Stored(), "[Opcions]\r\nScanTime=150\r\n");
    EXPECT_TRUE(Attributes(path()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"rFactor Telvane.ini"});
}

TEST_F(IniFileTest, AReadOnlyFileIsNotReplaced) {
    const std::string before = "[Opcions]\r\nScanTime=500\r\n";
    Store(before);
    // The mark is taken off again after the write, because Windows refuses to delete a read-only
    // file and it would get in the way of clearing the folder.
    ASSERT_TRUE(::SetFileAttributesW(path().c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(ini_.Write("Opcions", "ScanTime", "150"));
    ::SetFileAttributesW(path().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"rFactor Telvane.ini"});
}

TEST_F(IniFileTest, AFileHeldWithoutSharingIsLeftAsItWas) {
    const std::string before = "[Opcions]\r\nScanTime=500\r\n";
    Store(before);
    // Another program reading it with no share-delete: the file cannot be replaced.
    const HANDLE held = ::CreateFileW(path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Replacing a file needs delete access to it, which the open handle does not share.
    EXPECT_FALSE(ini_.Write("Opcions", "ScanTime", "150"));
    ::CloseHandle(held);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"rFactor Telvane.ini"});
    // The same write succeeds once the handle is closed, so the refusal came from the handle and
    // left nothing behind that blocks a later write.
    EXPECT_TRUE(ini_.Write("Opcions", "ScanTime", "150"));
}

}  // namespace
}  // namespace telvane
