#include "screen/core/SettingsPath.h"

#include "screen/core/ProgramFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace telvane {
namespace {

namespace fs = std::filesystem;

TEST(SettingsPathTest, ProgramFolderIsTheFolderOfTheRunningExecutable) {
    EXPECT_TRUE(fs::equivalent(ProgramFolder(), TELVANE_BIN_DIR));
}

// The build's bin folder can be written, as can any copy the user unpacked.
TEST(SettingsPathTest, SettingsFileLiesBesideAWritableProgramUnlessOverridden) {
    EXPECT_EQ(SettingsPath(), ProgramFolder() / "rFactor Telvane.ini");
    EXPECT_EQ(SettingsPath(fs::path("/tmp/second copy.ini")), fs::path("/tmp/second copy.ini"));
}

TEST(SettingsPathTest, AProgramFolderThatCannotBeWrittenSendsTheFileToTheUsersConfigurationFolder) {
    const fs::path program("/usr/bin");
    const fs::path beside = program / "rFactor Telvane.ini";
    const struct {
        const char* name;
        bool writable;
        const char* xdgConfigHome;
        const char* home;
        fs::path expected;
    } cases[] = {
        {"writable folder, XDG_CONFIG_HOME set", true, "/cfg", "/home/ana", beside},
        {"writable folder, nothing set", true, nullptr, nullptr, beside},
        {"XDG_CONFIG_HOME set", false, "/cfg", "/home/ana", fs::path("/cfg") / "telvane" / "rFactor Telvane.ini"},
        {"only HOME set", false, nullptr, "/home/ana",
         fs::path("/home/ana") / ".config" / "telvane" / "rFactor Telvane.ini"},
        {"XDG_CONFIG_HOME empty", false, "", "/home/ana",
         fs::path("/home/ana") / ".config" / "telvane" / "rFactor Telvane.ini"},
        {"XDG_CONFIG_HOME relative", false, "cfg", "/home/ana",
         fs::path("/home/ana") / ".config" / "telvane" / "rFactor Telvane.ini"},
        {"HOME relative too", false, "cfg", "ana", beside},
        {"nothing set", false, nullptr, nullptr, beside},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SettingsPathFor(program, c.writable, UserConfigFolder(c.xdgConfigHome, c.home)), c.expected);
    }
}

// An installed program finds its pictures in the install's share folder; a copy whose
// folder has none beside it keeps them in the program folder.
TEST(SettingsPathTest, PicturesAreInTheInstallsShareFolderWhenThereIsOne) {
    const testing::TempDir prefix;
    const fs::path bin = prefix / "bin";
    fs::create_directories(bin);
    EXPECT_EQ(PictureFolderOf(bin), bin);
    EXPECT_EQ(PictureFolder(), ProgramFolder()) << "the build's bin folder holds the pictures";

    fs::create_directories(prefix / "share" / "telvane");
    EXPECT_EQ(PictureFolderOf(bin), prefix / "share" / "telvane");
}

}  // namespace
}  // namespace telvane
