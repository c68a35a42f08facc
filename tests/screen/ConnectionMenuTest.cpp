// The connection items of the running program: none, the two address dialogs, and the
// server-data switch. No peer is needed: nothing here ticks in server or client mode.
#include "tests/support/AppFixture.h"

#include <QLineEdit>
#include <QPushButton>

#include <vector>

#include "screen/ui/IntroIpDialog.h"
#include "screen/ui/IntroPortDialog.h"

namespace telvane::testing {
namespace {

class ConnectionMenuTest : public AppFixture {
protected:
    // The one dialog of a kind that is open now; null, with a failure, when there is
    // not exactly one.
    template <class Dialog>
    Dialog* OnlyOpenDialog() const {
        std::vector<Dialog*> open;
        for (Dialog* dialog : app->mainWindow().findChildren<Dialog*>()) {
            if (dialog->isVisible()) open.push_back(dialog);
        }
        EXPECT_EQ(open.size(), 1u);
        return open.size() == 1 ? open.front() : nullptr;
    }

    // Fills the dialog's boxes and presses OK; messages are noted instead of shown.
    void Enter(IntroDialog& dialog, const char* address, const char* port) {
        dialog.setMessageHook([this](QWidget*, const QString&, const QString& text) {
            messages.push_back(text.toStdString());
        });
        if (address != nullptr) dialog.findChild<QLineEdit*>("Text1")->setText(address);
        dialog.findChild<QLineEdit*>("Text2")->setText(port);
        dialog.findChild<QPushButton*>("Command1")->click();
    }

    void ExpectMode(std::optional<MenuItem> checkedItem, const char* storedMode) const {
        for (MenuItem item : {MenuItem::Cap, MenuItem::Servidor, MenuItem::Client}) {
            EXPECT_EQ(Checked(item), item == checkedItem);
        }
        EXPECT_EQ(Action(MenuItem::VeureDadesServidor)->isEnabled(), checkedItem == MenuItem::Servidor);
        EXPECT_EQ(Stored("Opcions", "TipusConexio"), storedMode);
    }

    std::vector<std::string> messages;
};

TEST_F(ConnectionMenuTest, NoneClearsTheModeAndWritesTheWholeConnection) {
    for (const char* mode : {"1", "2", "0"}) {
        SCOPED_TRACE(mode);
        StoreSettings(std::string("[Opcions]\nTipusConexio=") + mode + "\nIP=010.000.000.001\nPort=5005\n");
        ASSERT_TRUE(Start());
        HandEdit("Opcions", "TipusConexio", "edited");
        HandEdit("Opcions", "IP", "edited");
        HandEdit("Opcions", "Port", "edited");

        Click(MenuItem::Cap);

        ExpectMode(MenuItem::Cap, "0");
        EXPECT_EQ(Stored("Opcions", "IP"), "010.000.000.001");
        EXPECT_EQ(Stored("Opcions", "Port"), "5005");
    }
}

TEST_F(ConnectionMenuTest, AModeOutsideTheThreeChecksNothingAndIsKept) {
    StoreSettings("[Opcions]\nTipusConexio=5\n");
    ASSERT_TRUE(Start());
    ExpectMode(std::nullopt, "5");
    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label15), "");
}

TEST_F(ConnectionMenuTest, ServerDataSwitchesOnlyInServerMode) {
    StoreSettings("[Opcions]\nTipusConexio=1\n");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Checked(MenuItem::VeureDadesServidor));

    Click(MenuItem::VeureDadesServidor);
    EXPECT_FALSE(Checked(MenuItem::VeureDadesServidor));
    EXPECT_EQ(Stored("Opcions", "DadesServ"), "False");
    Click(MenuItem::VeureDadesServidor);
    EXPECT_TRUE(Checked(MenuItem::VeureDadesServidor));
    EXPECT_EQ(Stored("Opcions", "DadesServ"), "True");

    // Out of server mode the item is disabled, so a click does not reach it.
    Click(MenuItem::Cap);
    Click(MenuItem::VeureDadesServidor);
    EXPECT_TRUE(Checked(MenuItem::VeureDadesServidor));
    EXPECT_EQ(Stored("Opcions", "DadesServ"), "True");
}

TEST_F(ConnectionMenuTest, TheServerItemOpensItsDialogAndOkAppliesServerMode) {
    ASSERT_TRUE(Start());
    Click(MenuItem::Servidor);
    Click(MenuItem::Servidor);
    IntroPortDialog* open = OnlyOpenDialog<IntroPortDialog>();
    ASSERT_NE(open, nullptr);
    IntroPortDialog& dialog = *open;
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Text2")->text(), "1001");
    // Nothing applied yet, and the program goes on while the dialog is open.
    ExpectMode(MenuItem::Cap, "0");
    app->Timer1_Tick();
    EXPECT_EQ(Text(Ctl::Label1), "rFactor NO CARGADO");

    Enter(dialog, nullptr, "70000");
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(dialog.isVisible());
    ExpectMode(MenuItem::Cap, "0");

    Enter(dialog, nullptr, "5123");
    EXPECT_EQ(messages.size(), 1u);
    ExpectMode(MenuItem::Servidor, "1");
    EXPECT_EQ(Stored("Opcions", "Port"), "5123");
    EXPECT_EQ(Stored("Opcions", "IP"), "192.168.000.002");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ConnectionMenuTest, ADialogClosedWithoutOkChangesNothing) {
    ASSERT_TRUE(Start());
    for (const MenuItem item : {MenuItem::Servidor, MenuItem::Client}) {
        Click(item);
        IntroDialog* open = OnlyOpenDialog<IntroDialog>();
        ASSERT_NE(open, nullptr);
        open->findChild<QLineEdit*>("Text2")->setText("6002");
        open->close();
        ExpectMode(MenuItem::Cap, "0");
        EXPECT_EQ(Stored("Opcions", "Port"), "1001");
    }
}

TEST_F(ConnectionMenuTest, TheClientItemOpensItsDialogAndOkAppliesClientMode) {
    StoreSettings("[Opcions]\nTipusConexio=1\nPort=5005\n[Depurar]\nDepurar=1\n");
    ASSERT_TRUE(Start());
    Click(MenuItem::Client);
    IntroIpDialog* open = OnlyOpenDialog<IntroIpDialog>();
    ASSERT_NE(open, nullptr);
    IntroIpDialog& dialog = *open;
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Text1")->text(), "192.168.000.002");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Text2")->text(), "5005");

    const struct {
        const char* address;
        const char* port;
        std::string debugLine;
    } refused[] = {
        {"10.0.0.256", "6001", ""},
        {"abc.000.000.001", "6001", ErrorLine("Valid_IP")},  // a group that is no number
        {"127.000.000.001", "65536", ErrorLine("Valid_IP")},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.address);
        messages.clear();
        Enter(dialog, r.address, r.port);
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(DebugLine(), r.debugLine);
        EXPECT_TRUE(dialog.isVisible());
        ExpectMode(MenuItem::Servidor, "1");
        EXPECT_EQ(Stored("Opcions", "IP"), "192.168.000.002");
    }

    // The address passed before the port was refused: it is kept in memory, and the next
    // write of the connection stores it.
    dialog.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // as the event loop would
    Click(MenuItem::Cap);
    EXPECT_EQ(Stored("Opcions", "IP"), "127.000.000.001");

    Click(MenuItem::Client);
    IntroIpDialog* reopened = OnlyOpenDialog<IntroIpDialog>();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->findChild<QLineEdit*>("Text1")->text(), "127.000.000.001");
    messages.clear();
    Enter(*reopened, "127.000.000.002", "6001");
    EXPECT_TRUE(messages.empty());
    ExpectMode(MenuItem::Client, "2");
    EXPECT_EQ(Stored("Opcions", "IP"), "127.000.000.002");
    EXPECT_EQ(Stored("Opcions", "Port"), "6001");
    EXPECT_FALSE(reopened->isVisible());
}

}  // namespace
}  // namespace telvane::testing
