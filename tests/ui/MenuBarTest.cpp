// The menu bar: items, order, captions, dividers, initial marks, clicks that leave the
// check marks to the appliers, and the keys that open the menus.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "screen/ui/MainWindow.h"
#include "tests/support/MenuCaption.h"

namespace telvane {
namespace {

struct Expected {
    const char* name;
    const char* caption;
};

void ExpectItems(const QList<QAction*>& actions, std::initializer_list<Expected> expected) {
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
    int i = 0;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        QAction* action = actions[i++];
        EXPECT_EQ(action->objectName(), QString::fromUtf8(e.name));
        if (e.caption == nullptr) {
            EXPECT_TRUE(action->isSeparator()) << "divider";
            continue;
        }
        EXPECT_FALSE(action->isSeparator());
        EXPECT_EQ(testing::ShownCaption(action->text()), e.caption);
        EXPECT_TRUE(action->isEnabled());
        EXPECT_FALSE(action->isChecked());
    }
}

class MenuBarTest : public ::testing::Test {
protected:
    QMenu* subMenu(int topLevel) const { return window.menuBar()->actions().at(topLevel)->menu(); }

    MainWindow window;
};

TEST_F(MenuBarTest, TreeInWindowOrder) {
    ExpectItems(window.menuBar()->actions(), {{"Archivo", "Archivo"},
                                              {"Opciones", "Opciones"},
                                              {"TempsRefresc", "Tiempo Refresco"},
                                              {"Conexio", "Conexión"},
                                              {"AcercaDe", "Acerca de"}});
    for (int i = 0; i < 4; ++i) EXPECT_NE(subMenu(i), nullptr) << i;
    EXPECT_EQ(subMenu(4), nullptr) << "AcercaDe is a plain item of the menu bar";

    ExpectItems(subMenu(0)->actions(), {{"Salir", "Salir"}});
    ExpectItems(subMenu(1)->actions(), {{"Español", "Español"},
                                        {"Català", "Català"},
                                        {"Asturianu", "Asturianu"},
                                        {"English", "English"},
                                        {"Francais", "Français"},
                                        {"Deutsch", "Deutsch"},
                                        {"Dutch", "Dutch"},
                                        {"Italiano", "Italiano"},
                                        {"barra", nullptr},
                                        {"Graficos", "Gráficos"},
                                        {"barra2", nullptr},
                                        {"Metrico", "Metrico"},
                                        {"Imperial", "Imperial"},
                                        {"barraEstrategia", nullptr},
                                        {"Estrategia", "Estrategia"}});
    ExpectItems(subMenu(2)->actions(), {{"TS_10", "10 ms"},
                                        {"TS_50", "50 ms"},
                                        {"TS_150", "150 ms"},
                                        {"TS_500", "500 ms"},
                                        {"TS_1000", "1000 ms"}});
    ExpectItems(subMenu(3)->actions(), {{"Cap", "Ninguna"},
                                        {"Servidor", "Servidor"},
                                        {"Client", "Cliente"},
                                        {"Resderes", nullptr},
                                        {"VeureDadesServidor", "Ver Datos Servidor"},
                                        {"barraWeb", nullptr},
                                        {"PanellWeb", "Panel en el navegador"},
                                        {"HistorialWeb", "Historial de sesiones"},
                                        {"barraEquip", nullptr},
                                        {"Equip", "Vista de equipo"}});
}

TEST_F(MenuBarTest, MenuActionFindsEveryItemAndOnlyMarkableItemsAreCheckable) {
    const std::pair<MenuItem, const char*> items[] = {
        {MenuItem::Archivo, "Archivo"},   {MenuItem::Salir, "Salir"},     {MenuItem::Opciones, "Opciones"},
        {MenuItem::Espanol, "Español"},   {MenuItem::Catala, "Català"},   {MenuItem::Asturianu, "Asturianu"},
        {MenuItem::English, "English"},   {MenuItem::Francais, "Francais"}, {MenuItem::Deutsch, "Deutsch"},
        {MenuItem::Dutch, "Dutch"},       {MenuItem::Italiano, "Italiano"}, {MenuItem::Graficos, "Graficos"},
        {MenuItem::Metrico, "Metrico"},   {MenuItem::Imperial, "Imperial"}, {MenuItem::Estrategia, "Estrategia"},
        {MenuItem::TempsRefresc, "TempsRefresc"},
        {MenuItem::TS_10, "TS_10"},       {MenuItem::TS_50, "TS_50"},     {MenuItem::TS_150, "TS_150"},
        {MenuItem::TS_500, "TS_500"},     {MenuItem::TS_1000, "TS_1000"}, {MenuItem::Conexio, "Conexio"},
        {MenuItem::Cap, "Cap"},           {MenuItem::Servidor, "Servidor"}, {MenuItem::Client, "Client"},
        {MenuItem::VeureDadesServidor, "VeureDadesServidor"},             {MenuItem::PanellWeb, "PanellWeb"},
        {MenuItem::HistorialWeb, "HistorialWeb"}, {MenuItem::Equip, "Equip"},     {MenuItem::AcercaDe, "AcercaDe"},
    };
    for (const auto& [item, name] : items) {
        SCOPED_TRACE(name);
        QAction* action = window.menuAction(item);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->objectName(), QString::fromUtf8(name));
        const bool plain = item == MenuItem::Archivo || item == MenuItem::Salir || item == MenuItem::Opciones ||
                           item == MenuItem::TempsRefresc || item == MenuItem::Conexio || item == MenuItem::AcercaDe ||
                           item == MenuItem::HistorialWeb || item == MenuItem::Estrategia || item == MenuItem::Equip;
        EXPECT_EQ(action->isCheckable(), !plain);
    }
    EXPECT_EQ(window.menuAction(MenuItem::Count), nullptr);
}

TEST_F(MenuBarTest, AClickLeavesTheCheckMarkToItsHandler) {
    QAction* item = window.menuAction(MenuItem::TS_150);
    bool seenDuringClick = true;
    QObject::connect(item, &QAction::triggered, [&] { seenDuringClick = item->isChecked(); });

    item->trigger();
    EXPECT_FALSE(seenDuringClick) << "handlers see the mark as it was before the click";
    EXPECT_FALSE(item->isChecked());

    item->setChecked(true);
    item->trigger();
    EXPECT_TRUE(seenDuringClick);
    EXPECT_TRUE(item->isChecked());
}

TEST_F(MenuBarTest, AnAppliersMarkSurvivesTheClick) {
    QAction* metric = window.menuAction(MenuItem::Metrico);
    QAction* imperial = window.menuAction(MenuItem::Imperial);
    metric->setChecked(true);
    QObject::connect(imperial, &QAction::triggered, [&] {
        metric->setChecked(false);
        imperial->setChecked(true);
    });
    imperial->trigger();
    EXPECT_FALSE(metric->isChecked());
    EXPECT_TRUE(imperial->isChecked());
}

TEST_F(MenuBarTest, EveryItemHasAnAccessKeyOfItsOwnWithinItsMenu) {
    ASSERT_EQ(window.menuBar()->actions().size(), 5) << "four menus and About";
    testing::ExpectAccessKeysOfTheirOwn(*window.menuBar());
}

TEST_F(MenuBarTest, ACaptionKeepsItsAmpersandAndTheMenuTakesItsKeysAfresh) {
    window.setMenuCaption(MenuItem::Cap, "Ninguna & nada");
    window.setMenuCaption(MenuItem::Servidor, "Nodo");
    EXPECT_EQ(testing::ShownCaption(window.menuAction(MenuItem::Cap)->text()), "Ninguna & nada");
    EXPECT_EQ(window.menuAction(MenuItem::Cap)->text(), "&Ninguna && nada");
    EXPECT_EQ(window.menuAction(MenuItem::Servidor)->text(), "N&odo") << "N is taken by the item above";
    EXPECT_EQ(window.menuAction(MenuItem::Client)->text(), "&Cliente");
}

TEST_F(MenuBarTest, CaptionsAndEnabledStateAreWritable) {
    window.menuAction(MenuItem::Archivo)->setText("File");
    EXPECT_EQ(window.menuBar()->actions().at(0)->text(), "File");
    window.menuAction(MenuItem::VeureDadesServidor)->setEnabled(false);
    EXPECT_FALSE(subMenu(3)->actions().at(4)->isEnabled());
}

// Keys reach the menus only in the active window, as a user's keys do.
class MenuKeysTest : public MenuBarTest {
protected:
    void SetUp() override {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The open popup menu, if any, closed again.
    static bool CloseOpenMenu(QMenu* menu) {
        if (!menu->isVisible()) return false;
        QTest::keyClick(menu, Qt::Key_Escape);
        menu->hide();
        return true;
    }
};

TEST_F(MenuKeysTest, F10OpensTheFirstMenu) {
    QTest::keyClick(&window, Qt::Key_F10);
    EXPECT_EQ(window.menuBar()->activeAction(), window.menuAction(MenuItem::Archivo));
    EXPECT_TRUE(CloseOpenMenu(subMenu(0)));
}

TEST_F(MenuKeysTest, AltWithAMenusAccessKeyOpensIt) {
    for (int i = 0; i < 4; ++i) {
        QAction* menu = window.menuBar()->actions().at(i);
        SCOPED_TRACE(menu->text().toStdString());
        const QKeySequence key = QKeySequence::mnemonic(menu->text());
        ASSERT_FALSE(key.isEmpty());
        QTest::keyClick(&window, key[0].key(), Qt::AltModifier);
        EXPECT_TRUE(CloseOpenMenu(subMenu(i)));
    }
    // The menu bar's one plain item is chosen the same way.
    QAction* about = window.menuAction(MenuItem::AcercaDe);
    QSignalSpy chosen(about, &QAction::triggered);
    QTest::keyClick(&window, QKeySequence::mnemonic(about->text())[0].key(), Qt::AltModifier);
    EXPECT_EQ(chosen.count(), 1);
}

TEST_F(MenuKeysTest, AltAloneSelectsTheMenuBarAndDownOpensTheMenu) {
    QTest::keyClick(&window, Qt::Key_Alt);
    EXPECT_EQ(window.menuBar()->activeAction(), window.menuAction(MenuItem::Archivo));
    EXPECT_FALSE(subMenu(0)->isVisible()) << "selected, not yet open";
    QTest::keyClick(window.menuBar(), Qt::Key_Down);
    EXPECT_TRUE(CloseOpenMenu(subMenu(0)));
}

}  // namespace
}  // namespace telvane
