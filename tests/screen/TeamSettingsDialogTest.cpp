// The team settings window in the running program: opened from the Conexión menu, what
// it takes is in the settings file at once and the team link follows it; the password
// goes to the user's secret store and never into the settings file, and an empty box
// keeps the stored one.
#include "tests/support/AppFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>

#include "screen/core/SecretStore.h"
#include "screen/ui/TeamDialog.h"

namespace telvane::testing {
namespace {

class TeamSettingsDialogTest : public AppFixture {
protected:
    void SetUp() override {
        // The store of a user of the test's own, on either system, never the desktop's keyring.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((folder / "config").string()));
        qputenv("APPDATA", QByteArray::fromStdString((folder / "config").string()));
        StoreSettings("[Opcions]\nIdioma=English\n");
        ASSERT_TRUE(Start());
        app->timer1().stop();
    }

    TeamDialog* OpenWindow() {
        Click(MenuItem::Equip);
        return app->mainWindow().findChild<TeamDialog*>();
    }
    void Type(TeamDialog& window, const char* box, const std::string& text) {
        window.findChild<QLineEdit*>(QString::fromLatin1(box))->setText(QString::fromStdString(text));
    }
    void Check(TeamDialog& window, const char* box, bool on) {
        window.findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(on);
    }
    void Ok(TeamDialog& window) { window.findChild<QPushButton*>(QStringLiteral("Command1"))->click(); }
    std::optional<std::string> StoredPassword() const {
        return SecretStore::ForUser()->Read(kTeamPasswordSecret);
    }
};

TEST_F(TeamSettingsDialogTest, TakenValuesAreStoredAndFollowedAtOnceAndThePasswordOnlyInTheStore) {
#ifndef TELVANE_TEAM_VIEW
    EXPECT_FALSE(Action(MenuItem::Equip)->isVisible()) << "no team view, no window for it";
    GTEST_SKIP() << "built without the team view";
#else
    QTcpServer closed;  // a port nothing listens on: the link tries and waits
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const std::string port = std::to_string(closed.serverPort());
    closed.close();

    TeamDialog* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->entry(), TeamEntryOf(Settings{})) << "the settings as they stand";
    Check(*window, "chkMira", true);
    Type(*window, "txtEquip", "Blue");
    Type(*window, "txtServidor", "127.0.0.1");
    Type(*window, "txtPort", port);
    Check(*window, "chkTLS", false);
    Type(*window, "txtUsuari", "watcher");
    Type(*window, "txtContrasenya", "s3cret-Pass");
    Type(*window, "txtHz", "12");
    Type(*window, "txtCaducitat", "9");
    Ok(*window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->mainWindow().findChild<TeamDialog*>(), nullptr) << "closed";

    const std::pair<const char*, std::string> stored[] = {
        {"Mira", "True"},     {"Publica", "False"}, {"Equip", "Blue"}, {"Servidor", "127.0.0.1"}, {"Port", port},
        {"TLS", "False"},     {"Usuari", "watcher"}, {"Hz", "12"},     {"Caducitat", "9"},
    };
    for (const auto& [key, value] : stored) EXPECT_EQ(Stored("Equip", key), value) << key;
    EXPECT_EQ(StoredBytes(settingsPath).find("s3cret-Pass"), std::string::npos) << "never in the settings file";
    EXPECT_EQ(StoredPassword(), "s3cret-Pass");
    EXPECT_TRUE(app->team().watching()) << "the link follows at once, without a tick";
    EXPECT_FALSE(app->team().publishing());
    EXPECT_EQ(app->team().brokerHost(), "127.0.0.1");

    // Again, with the password box left empty and another broker.
    window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->entry().host, "127.0.0.1");
    Type(*window, "txtServidor", "localhost");
    Ok(*window);
    EXPECT_EQ(Stored("Equip", "Servidor"), "localhost");
    EXPECT_EQ(app->team().brokerHost(), "localhost") << "reconnected to the new broker";
    EXPECT_EQ(StoredPassword(), "s3cret-Pass") << "an empty box keeps the stored password";
#endif
}

TEST_F(TeamSettingsDialogTest, ARefusedValueChangesNothing) {
#ifndef TELVANE_TEAM_VIEW
    GTEST_SKIP() << "built without the team view";
#else
    TeamDialog* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    std::vector<std::string> messages;
    window->setMessageHook([&](QWidget*, const QString&, const QString& text) { messages.push_back(text.toStdString()); });
    Check(*window, "chkMira", true);
    Type(*window, "txtEquip", "Blue");
    Type(*window, "txtServidor", "127.0.0.1");
    Type(*window, "txtContrasenya", "never-kept");
    Type(*window, "txtHz", "50");
    Ok(*window);
    EXPECT_EQ(messages, std::vector<std::string>{app->texts().MsgTeamLiveHzInvalid});
    EXPECT_EQ(Stored("Equip", "Mira"), std::nullopt);
    EXPECT_FALSE(StoredPassword().has_value());
    EXPECT_FALSE(app->team().watching());
#endif
}

}  // namespace
}  // namespace telvane::testing
