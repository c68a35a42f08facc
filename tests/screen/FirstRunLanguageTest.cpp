// A run without a settings file starts in the language the program was handed from the
// system (main asks Qt's system locale), stores it, and keeps it from then on; a file
// that exists keeps its own language, or the default when it names none.
#include "tests/support/AppFixture.h"

#include <optional>

#include "screen/ui/LanguageTable.h"

namespace telvane::testing {
namespace {

class FirstRunLanguageTest : public AppFixture {
protected:
    bool StartHandedLanguage(const std::string& systemLanguage) {
        app.reset();
        AppOptions options;
        options.settingsPath = settingsPath;
        options.programFolder = programFolder;
        options.clock = &clock;
        options.firstRunLanguage = systemLanguage;
        app = std::make_unique<TelvaneApp>(std::move(options));
        const bool started = app->Main();
        EXPECT_TRUE(started) << app->startupError();
        if (started) app->timer1().stop();
        return started;
    }

    // The language whose texts the window shows and whose menu item is checked.
    std::string ShownLanguage() const {
        std::string shown;
        for (const LanguageItem& item : LanguageItems()) {
            if (!Checked(item.item)) continue;
            EXPECT_EQ(shown, "") << "one language item checked";
            shown = item.storedValue;
            EXPECT_EQ(Caption(MenuItem::Archivo), FindLanguage(item.storedValue)->MenuFile);
        }
        return shown;
    }
};

TEST_F(FirstRunLanguageTest, OnlyARunWithoutASettingsFileTakesTheSystemsLanguage) {
    const struct {
        const char* what;
        std::optional<std::string> file;  // none: no settings file
        const char* system;
        const char* shown;
    } cases[] = {
        {"first run, German system", std::nullopt, "Deutsch", "Deutsch"},
        {"first run, Catalan system", std::nullopt, "Català", "Català"},
        {"first run, a system of none of the eight", std::nullopt, "Español", "Español"},
        {"first run, nothing handed over", std::nullopt, "", "Español"},
        {"a file in English", "[Opcions]\nIdioma=English\n", "Deutsch", "English"},
        {"a file in Spanish", "[Opcions]\nIdioma=Español\n", "Italiano", "Español"},
        {"a file without a language", "[Opcions]\nScanTime=150\n", "Deutsch", "Español"},
        {"an empty file", "", "Francais", "Español"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app.reset();
        std::filesystem::remove(settingsPath);
        if (c.file) StoreSettings(*c.file);
        ASSERT_TRUE(StartHandedLanguage(c.system));
        EXPECT_EQ(ShownLanguage(), c.shown);
        EXPECT_EQ(Stored("Opcions", "Idioma"), c.shown);
    }
}

TEST_F(FirstRunLanguageTest, TheFirstRunsLanguageStaysWhateverTheSystemSaysLater) {
    ASSERT_TRUE(StartHandedLanguage("Dutch"));
    ASSERT_EQ(ShownLanguage(), "Dutch");
    ASSERT_TRUE(StartHandedLanguage("Italiano"));
    EXPECT_EQ(ShownLanguage(), "Dutch");

    Click(MenuItem::English);  // the racer's own choice
    ASSERT_TRUE(StartHandedLanguage("Dutch"));
    EXPECT_EQ(ShownLanguage(), "English");
}

}  // namespace
}  // namespace telvane::testing
