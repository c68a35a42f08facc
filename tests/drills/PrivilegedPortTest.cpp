// A server on a privileged port, run as the unprivileged user: the system refuses the
// listen, the window says why and what to do, the program tries again on every tick
// without a word to the error reporter, and a port the user may have clears the notice.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>

#include "screen/history/SessionFilePath.h"
#include "tests/support/WritesRefused.h"
#include "tests/support/RelayFixture.h"
#include "tests/support/WaitFor.h"

namespace telvane::testing {
namespace {

constexpr std::uint16_t kPrivilegedPort = 1001;  // the product's default

// The first port that any user may listen on here.
int FirstUnprivilegedPort() {
    std::ifstream setting("/proc/sys/net/ipv4/ip_unprivileged_port_start");
    int port = 1024;
    setting >> port;
    return port;
}

using PrivilegedPort = RelayFixture;

TEST_F(PrivilegedPort, TheServerSaysItNeedsAdministratorRightsUntilGivenAPortItMayHave) {
    if (FirstUnprivilegedPort() <= kPrivilegedPort) GTEST_SKIP() << "every port is open to every user here";
    // Started as this user, so it reads its settings; it ticks, and listens, as "nobody".
    auto screen = StartApp("server", {.Language = "English", .Mode = 1, .Port = kPrivilegedPort, .DebugMode = true});
    ASSERT_TRUE(screen->started());
    // The store's own thread opens the session file: as this user too, before the switch
    // (its write-ahead log is there once it has).
    std::filesystem::path log = SessionFilePath(SettingsFile("server"));
    log += "-wal";
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(log); })) << log;
    const ActAsNobody nobody;
    ASSERT_TRUE(nobody.active());
    TelvaneApp& app = screen->app();

    const int ticks = screen->ticks();
    ASSERT_TRUE(WaitFor([&] { return screen->ticks() >= ticks + 10; }));
    EXPECT_EQ(app.tcpServer().lastFailure(), SocketFailure::PermissionDenied);
    EXPECT_EQ(screen->text(Ctl::ConnectionNotice),
              "Port 1001 needs administrator rights on this computer; choose port 1024 or above");
    EXPECT_FALSE(app.mainWindow().connectionNotice()->isHidden());
    EXPECT_EQ(screen->text(Ctl::Label15), app.texts().TextNone);
    EXPECT_EQ(screen->text(Ctl::DebugLabel21), "") << "a refused port is no failure of a procedure";

    app.ShowServerDialog();
    auto* dialog = app.mainWindow().findChild<QDialog*>(QStringLiteral("Intro_Port"));
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QString::number(port));
    dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    ASSERT_TRUE(WaitFor([&] { return app.tcpServer().State() == SocketComponent::kListening; }));
    EXPECT_TRUE(app.mainWindow().connectionNotice()->isHidden());
    EXPECT_EQ(screen->text(Ctl::ConnectionNotice), "");
}

}  // namespace
}  // namespace telvane::testing
