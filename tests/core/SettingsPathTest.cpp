#include "screen/core/SettingsPath.h"

#include "screen/core/ProgramFolder.h"

#include <gtest/gtest.h>

namespace telvane {
namespace {

namespace fs = std::filesystem;

TEST(SettingsPathTest, ProgramFolderIsTheFolderOfTheRunningExecutable) {
    EXPECT_TRUE(fs::equivalent(ProgramFolder(), TELVANE_BIN_DIR));
}

TEST(SettingsPathTest, SettingsFileLiesBesideTheProgramUnlessOverridden) {
    EXPECT_EQ(SettingsPath(), ProgramFolder() / "rFactor Telvane.ini");
    EXPECT_EQ(SettingsPath(fs::path("/tmp/second copy.ini")), fs::path("/tmp/second copy.ini"));
}

}  // namespace
}  // namespace telvane
