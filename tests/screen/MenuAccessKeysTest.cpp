// The menus from the keyboard in every language: each item reads as its language writes
// it, carries an access key of its own within its menu, and Alt with a menu's key
// opens that menu.
#include "tests/support/AppFixture.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <utility>
#include <vector>

#include "screen/ui/LanguageTable.h"

namespace telvane::testing {
namespace {

// Every item's caption in the language.
std::vector<std::pair<MenuItem, std::string>> Captions(const LanguageTexts& t) {
    // The interval captions are literals because they read the same in every language; the other
    // texts come from the given language.
    std::vector<std::pair<MenuItem, std::string>> captions{
        {MenuItem::Archivo, t.MenuFile},
        {MenuItem::Opciones, t.MenuOptions},
        {MenuItem::TempsRefresc, t.MenuScanTime},
        {MenuItem::Conexio, t.MenuConnection},
        {MenuItem::AcercaDe, t.MenuAbout},
        {MenuItem::Salir, t.MenuExit},
        {MenuItem::Graficos, t.MenuGraphics},
        {MenuItem::Metrico, t.MenuMetric},
        {MenuItem::Imperial, t.MenuImperial},
        {MenuItem::Estrategia, t.MenuStrategy},
        {MenuItem::TS_10, "10 ms"},
        {MenuItem::TS_50, "50 ms"},
        {MenuItem::TS_150, "150 ms"},
        {MenuItem::TS_500, "500 ms"},
        {MenuItem::TS_1000, "1000 ms"},
        {MenuItem::Cap, t.MenuConnectionNone},
        {MenuItem::Servidor, t.MenuServer},
        {MenuItem::Client, t.MenuClient},
        {MenuItem::VeureDadesServidor, t.MenuShowServerData},
        {MenuItem::Equip, t.MenuTeam},
    };
    // Each language item keeps its own caption whichever language is current, so these come from
    // the item table and not from t.
    for (const LanguageItem& language : LanguageItems()) captions.emplace_back(language.item, language.caption);
    return captions;
}

class MenuAccessKeysTest : public AppFixture {
protected:
    // Key presses sent to the window act as menu shortcuts only while it is active. A fatal
    // failure here makes GoogleTest skip the test body.
    void SetUp() override {
        ASSERT_TRUE(Start());
        app->mainWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&app->mainWindow()));
    }
};

TEST_F(MenuAccessKeysTest, EveryLanguageGivesEachItemAKeyOfItsOwnAndKeepsItsCaption) {
    QMenuBar& bar = *app->mainWindow().menuBar();
    for (const LanguageItem& language : LanguageItems()) {
        const std::string_view name = language.storedValue;
        SCOPED_TRACE(name);
        Click(language.item);
        for (const auto& [item, caption] : Captions(*FindLanguage(name))) EXPECT_EQ(Caption(item), caption);
        // Checked again after every change, since new captions bring new letters and two items of
        // one menu could then end up with the same key.
        ExpectAccessKeysOfTheirOwn(bar);
    }
}

TEST_F(MenuAccessKeysTest, InEveryLanguageAltWithAMenusKeyOpensIt) {
    // Only items that own a submenu belong here, as the loop below dereferences the action's menu.
    constexpr MenuItem kSubMenus[] = {MenuItem::Archivo, MenuItem::Opciones, MenuItem::TempsRefresc,
                                      MenuItem::Conexio};
    for (const LanguageItem& language : LanguageItems()) {
        SCOPED_TRACE(language.storedValue);
        Click(language.item);
        for (MenuItem item : kSubMenus) {
            SCOPED_TRACE(Caption(item));
            // Needs the raw text with its mark: "&File", for example, gives Alt+F, while a text
            // without a mark gives an empty sequence.
            const QKeySequence key = QKeySequence::mnemonic(Action(item)->text());
            // Must stop the test, because key[0] below needs a sequence that is not empty.
            ASSERT_FALSE(key.isEmpty());
            // key() drops the modifier held in the sequence, so Alt is passed separately.
            QTest::keyClick(&app->mainWindow(), key[0].key(), Qt::AltModifier);
            QMenu* menu = Action(item)->menu();
            EXPECT_TRUE(menu->isVisible());
            // An open popup would take the next key press, so it is closed before the next menu is
            // tried.
            menu->hide();
        }
    }
}

}  // namespace
}  // namespace telvane::testing
