// TelvaneScreen: the instrument panel. Options: --settings FILE to use another settings
// file than the program's own (SettingsPath.h; a second copy on the same PC);
// --listen ADDRESS for the server to listen on that address only instead of on every
// interface (127.0.0.1 keeps a relay on this PC). TelvaneScreen --team-password stores
// the team broker's password, one line read from the standard input, in the user's
// secret store (SecretStore.h) and ends.
#include <QApplication>
#include <QHostAddress>
#include <QLocale>
#include <QMessageBox>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "screen/core/ProgramFolder.h"
#include "screen/core/SecretStore.h"
#include "screen/core/SettingsPath.h"
#include "screen/app/TelvaneApp.h"
#include "screen/ui/FontSubstitutions.h"
#include "screen/ui/SystemLanguage.h"

namespace {

// The decimal separator of the user's regional settings, as the numbers are shown and sent.
char RegionalDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode()) : '.';
}

// A program started from the desktop on Windows has no console: the line goes to a
// message box there as well.
void ShowStartupProblem(const std::string& line) {
    std::cerr << line << '\n';
#ifdef _WIN32
    QMessageBox::critical(nullptr, QStringLiteral("TelvaneScreen"), QString::fromStdString(line));
#endif
}

#ifdef TELVANE_TEAM_VIEW
int StoreTeamPassword() {
    std::string password;
    std::getline(std::cin, password);
    if (!password.empty() && password.back() == '\r') password.pop_back();
    const std::optional<telvane::SecretStore> store = telvane::SecretStore::ForUser();
    if (!store || store->Store(telvane::kTeamPasswordSecret, password) != telvane::SecretFault::None) {
        std::cerr << "TelvaneScreen: the password could not be stored\n";
        return 1;
    }
    std::cout << (store->InKeyring() ? "stored in the desktop's keyring\n"
                                     : "stored in " + store->FileOf(telvane::kTeamPasswordSecret).string() + ", readable by this user only\n");
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef TELVANE_TEAM_VIEW
    // Before the window system, which a terminal without a display lacks.
    if (argc == 2 && std::string_view(argv[1]) == "--team-password") return StoreTeamPassword();
#endif
    QApplication application(argc, argv);
    QApplication::setApplicationName("rFactor Telvane");

    std::optional<std::filesystem::path> settingsOverride;
    QHostAddress listenAddress;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--settings" && i + 1 < arguments.size()) {
            // UTF-16 to the path: on Windows a narrow string would pass through the ANSI code page.
            settingsOverride = std::filesystem::path(arguments[++i].toStdU16String());
        } else if (arguments[i] == "--listen" && i + 1 < arguments.size() &&
                   listenAddress.setAddress(arguments[i + 1])) {
            ++i;
        } else {
            ShowStartupProblem("usage: TelvaneScreen [--settings FILE] [--listen ADDRESS]");
            return 2;
        }
    }

    telvane::InstallFontSubstitutions();
    telvane::AppOptions options;
    options.settingsPath = telvane::SettingsPath(settingsOverride);
    options.programFolder = telvane::PictureFolder();
    options.decimalSeparator = RegionalDecimalSeparator();
    options.firstRunLanguage = telvane::FirstRunLanguage(QLocale::system().name().toStdString());
    options.listenAddress = listenAddress;
    options.quit = [] { QApplication::exit(0); };

    telvane::TelvaneApp app(std::move(options));
    if (!app.Main()) {
        ShowStartupProblem("TelvaneScreen: cannot start: " + app.startupError());
        return 1;
    }
    return QApplication::exec();
}
