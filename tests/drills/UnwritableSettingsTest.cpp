// Settings that cannot be written: a read-only file in a folder nobody may write, or a
// writable file in such a folder, or no file at all there. The program runs on with
// its values in memory, menu changes still apply, and nothing reaches the folder.
#include <gtest/gtest.h>

#include <QAction>

#include <filesystem>

#include "screen/ui/LanguageTable.h"
#include "tests/support/ScreenProgram.h"
#include "tests/support/WritesRefused.h"
#include "tests/support/RelayFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/WaitFor.h"

namespace telvane::testing {
namespace {

namespace fs = std::filesystem;

std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class UnwritableSettings : public RelayFixture {
protected:
    // A folder of its own for one settings file; the file is written when asked.
    fs::path SettingsIn(const std::string& folderName, bool withFile) {
        const fs::path file = folder / folderName / "screen.ini";
        fs::create_directories(file.parent_path());
        if (withFile) WriteScreenSettings(file, {.Language = "English", .Mode = 1, .Port = port});
        return file;
    }
};

TEST_F(UnwritableSettings, TheProgramRunsOnWithItsValuesAndMenuChangesInMemory) {
    const LanguageTexts& german = *FindLanguage("Deutsch");
    const struct {
        const char* name;
        bool withFile;
        bool fileReadOnly;
    } cases[] = {
        {"a read-only file in a read-only folder", true, true},
        {"a writable file in a read-only folder", true, false},
        {"no file in a read-only folder", false, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = SettingsIn("case" + std::to_string(++n), c.withFile);
        if (c.withFile && !c.fileReadOnly) {
            fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::add);
        }
        const std::string stored = StoredBytes(file);
        std::vector<fs::path> readOnly{file.parent_path()};
        if (c.fileReadOnly) readOnly.push_back(file);
        const ReadOnlyPaths paths(readOnly);
        const ActAsNobody nobody;
        ASSERT_TRUE(nobody.active());

        InProcessScreen screen(file);
        ASSERT_TRUE(screen.started());
        TelvaneApp& app = screen.app();
        if (c.withFile) {
            EXPECT_EQ(app.settings().LanguageName, "English");
            EXPECT_EQ(app.settings().ConnectionMode, ConnectionMode::Server);
            EXPECT_EQ(app.settings().ConnectionPort.text(), std::to_string(port));
        }
        const int ticks = screen.ticks();
        ASSERT_TRUE(WaitFor([&] { return screen.ticks() >= ticks + 2; }));
        Settings expected = app.settings();

        for (MenuItem item : {MenuItem::Deutsch, MenuItem::TS_150, MenuItem::Imperial, MenuItem::Graficos}) {
            app.mainWindow().menuAction(item)->trigger();
        }
        expected.LanguageName = "Deutsch";
        expected.ScanInterval = 150;
        expected.UnitSystem = "Imperial";
        expected.GraphicsOff = !expected.GraphicsOff;
        const int ticksAfterMenus = screen.ticks();
        ASSERT_TRUE(WaitFor([&] { return screen.ticks() >= ticksAfterMenus + 2; }));

        EXPECT_EQ(app.settings(), expected);
        for (MenuItem item : {MenuItem::Deutsch, MenuItem::TS_150, MenuItem::Imperial}) {
            EXPECT_TRUE(app.mainWindow().menuAction(item)->isChecked()) << static_cast<int>(item);
        }
        EXPECT_EQ(app.timer1().interval(), 150);
        EXPECT_NE(app.units().TempUnitLabel, UnitState{}.TempUnitLabel) << "still metric";
        EXPECT_EQ(screen.text(Ctl::Label1), german.TextNotRunning);
        EXPECT_EQ(StoredBytes(file), stored);
        EXPECT_EQ(EntriesIn(file.parent_path()), c.withFile ? 1u : 0u) << "something was left in the folder";
    }
}

// The program itself, as a user whom the permissions stop, relaying what it shows to
// a client in this process.
TEST_F(UnwritableSettings, TheProgramStartsAndRelaysWithTheValuesItRead) {
    const fs::path file = SettingsIn("program", true);
    const std::string stored = StoredBytes(file);
    const ReadOnlyPaths paths({file.parent_path(), file});
    auto program = StartScreenProgram(file, ChildProcess::User::Nobody);
    ASSERT_TRUE(program->started());
    auto viewer = StartApp("viewer", {.Language = "Català", .Mode = 2});

    const std::string& status = FindLanguage("English")->TextNotRunning;  // the language of the program's file
    ASSERT_TRUE(WaitFor([&] { return viewer->text(Ctl::Label1) == status; })) << program->errorOutput();
    const int arrivals = viewer->arrivals();
    ASSERT_TRUE(WaitFor([&] { return viewer->arrivals() >= arrivals + 5; }));
    EXPECT_TRUE(program->running());
    EXPECT_EQ(StoredBytes(file), stored);
    EXPECT_EQ(EntriesIn(file.parent_path()), 1u) << "something was left in the folder";
}

}  // namespace
}  // namespace telvane::testing
