// The main window under openbox, where the window manager frames it and answers its
// requests: enlarged to the screen's full height it keeps its title bar on the screen,
// and the position it saves on closing (the size is never saved) puts the next start,
// at the design size, on the screen too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "tests/desktop/VirtualDesktop.h"
#include "tests/support/ScreenSettings.h"
#include "tests/support/TempDir.h"

namespace telvane::testing {
namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
constexpr int kTwipsPerPixel = 15;  // the xcb platform's 96 dots per inch

std::map<std::string, std::string> OptionsIn(const std::filesystem::path& file) {
    std::map<std::string, std::string> keys;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto equals = line.find('=');
        if (equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

int Pixels(const std::map<std::string, std::string>& keys, const std::string& key) {
    const auto found = keys.find(key);
    return found == keys.end() ? -1 : std::stoi(found->second) / kTwipsPerPixel;
}

// The size is not a setting: no key of an earlier build's holds it.
void ExpectNoSizeIn(const std::map<std::string, std::string>& keys) {
    EXPECT_EQ(keys.count("MidaFormX"), 0u);
    EXPECT_EQ(keys.count("MidaFormY"), 0u);
}

std::string Describe(const DesktopRect& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.left) + "," +
           std::to_string(r.top);
}

class OpenboxPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!desktop.ready()) GTEST_SKIP() << desktop.failure();
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }

    // TelvaneScreen on the desktop, with the saved position at (`left`, 0) in pixels.
    void StartScreenAt(int left) {
        ScreenSettings settings;
        settings.LeftTwips = left * kTwipsPerPixel;
        WriteScreenSettings(settingsFile, settings);
        StartScreen();
    }

    // TelvaneScreen on the desktop, with the settings file as it stands.
    void StartScreen() {
        screen = std::make_unique<ChildProcess>(BuiltProgram("TelvaneScreen"),
                                                std::vector<std::string>{"--settings", settingsFile.string()});
        ASSERT_TRUE(screen->started());
        const auto found = desktop.WindowOf(screen->pid());
        ASSERT_TRUE(found) << "no window framed; its errors: " << screen->errorOutput();
        window = *found;
    }

    void CloseScreen() {
        desktop.Close(window);
        ChildEnd end;
        ASSERT_TRUE(screen->WaitFor(std::chrono::milliseconds(20000), end)) << "still running after its close box";
        EXPECT_TRUE(end.Exited && end.Code == 0) << screen->errorOutput();
    }

    VirtualDesktop desktop{kScreenWidth, kScreenHeight};
    const DesktopRect screenArea{0, 0, kScreenWidth, kScreenHeight};
    TempDir folder;
    std::filesystem::path settingsFile = folder / "rFactor Telvane.ini";
    std::unique_ptr<ChildProcess> screen;
    Window window = None;
};

TEST_F(OpenboxPlacementTest, EnlargedToFullHeightTheWindowStaysOnTheScreenAndStartsThereAgain) {
    StartScreenAt(100);
    const auto atStart = desktop.SettledFrameOf(window);
    ASSERT_TRUE(atStart);
    ASSERT_TRUE(atStart->Within(screenArea)) << Describe(*atStart);

    desktop.MaximiseVertically(window);
    const auto enlarged = desktop.SettledFrameOf(window);
    ASSERT_TRUE(enlarged);
    // A picture to look at, when asked for.
    if (const char* picture = std::getenv("TELVANE_OPENBOX_SCREENSHOT")) {
        EXPECT_TRUE(desktop.Screenshot(picture));
    }
    EXPECT_TRUE(enlarged->Within(screenArea)) << "enlarged frame " << Describe(*enlarged);
    EXPECT_GT(enlarged->height, atStart->height);

    CloseScreen();
    const auto saved = OptionsIn(settingsFile);
    ExpectNoSizeIn(saved);
    // The enlarged frame's position, with the design frame every start has.
    const DesktopRect savedFrame{Pixels(saved, "PosFormX"), Pixels(saved, "PosFormY"), atStart->width,
                                 atStart->height};
    EXPECT_EQ(savedFrame.left, enlarged->left);
    EXPECT_EQ(savedFrame.top, enlarged->top);
    EXPECT_TRUE(savedFrame.Within(screenArea)) << "saved frame " << Describe(savedFrame);

    StartScreen();
    const auto again = desktop.SettledFrameOf(window);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->Within(screenArea)) << "next start " << Describe(*again);
    EXPECT_EQ(Describe(*again), Describe(savedFrame)) << "at the saved position, with the design size";
    CloseScreen();
    ExpectNoSizeIn(OptionsIn(settingsFile));
}

TEST_F(OpenboxPlacementTest, AMoveOffTheTopIsUndoneAndNeverSaved) {
    StartScreenAt(100);
    ASSERT_TRUE(desktop.SettledFrameOf(window));

    desktop.MoveFrameTo(window, -1, -20);
    const auto moved = desktop.SettledFrameOf(window);
    ASSERT_TRUE(moved);
    EXPECT_TRUE(moved->Within(screenArea)) << Describe(*moved);
    EXPECT_EQ(moved->left, 0);
    EXPECT_EQ(moved->top, 0);

    CloseScreen();
    const auto saved = OptionsIn(settingsFile);
    EXPECT_EQ(saved.at("PosFormX"), "0");
    EXPECT_EQ(saved.at("PosFormY"), "0");
    ExpectNoSizeIn(saved);
}

}  // namespace
}  // namespace telvane::testing
