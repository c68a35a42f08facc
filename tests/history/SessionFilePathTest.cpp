/*
 * Runs two path rules over tables of cases: where the session file goes, and which folder holds
 * the user's data. The first rule takes the settings path, a flag for whether that folder can be
 * written, and an optional data folder, the kind of value the second rule returns. The tests check
 * the two apart, with made-up paths given as arguments.
 */
#include "screen/history/SessionFilePath.h"

#include <gtest/gtest.h>

namespace telvane {
namespace {

struct PathCase {
    const char* what;
    const char* settings;
    bool writable;
    // Empty when no data folder is known; the session file then stays beside the settings even
    // though that folder is read-only.
    std::optional<std::filesystem::path> dataFolder;
    const char* expected;
};

TEST(SessionFilePath, BesideTheSettingsFileUnlessItsFolderCannotBeWritten) {
    const PathCase cases[] = {
        {"writable folder", "/opt/telvane/rFactor Telvane.ini", true, "/home/ana/.local/share",
         "/opt/telvane/Telvane sessions.db"},
        {"read-only folder", "/usr/bin/rFactor Telvane.ini", false, "/home/ana/.local/share",
         "/home/ana/.local/share/telvane/Telvane sessions.db"},
        {"read-only folder, no data folder known", "/usr/bin/rFactor Telvane.ini", false, std::nullopt,
         "/usr/bin/Telvane sessions.db"},
        {"settings in the per-user folder", "/home/ana/.config/telvane/rFactor Telvane.ini", true, std::nullopt,
         "/home/ana/.config/telvane/Telvane sessions.db"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(SessionFilePathFor(c.settings, c.writable, c.dataFolder), std::filesystem::path(c.expected))
            << c.what;
    }
}

struct FolderCase {
    const char* xdgDataHome;
    const char* home;
    std::optional<std::filesystem::path> expected;
};

TEST(SessionFilePath, UserDataFolderFollowsTheXdgRule) {
    const FolderCase cases[] = {
        {"/data", "/home/ana", "/data"},
        {nullptr, "/home/ana", "/home/ana/.local/share"},
        {"relative/data", "/home/ana", "/home/ana/.local/share"},
        {"", "/home/ana", "/home/ana/.local/share"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "relative", std::nullopt},
    };
    for (const FolderCase& c : cases) {
        // Streaming a null char pointer is undefined, so an unset value is printed as text.
        EXPECT_EQ(UserDataFolder(c.xdgDataHome, c.home), c.expected)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace telvane
