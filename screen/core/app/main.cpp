// TelvaneScreen: the instrument panel. Options: --settings FILE to use another settings
// file than "rFactor Telvane.ini" beside the program (a second copy on the same PC);
// --listen ADDRESS for the server to listen on that address only instead of on every
// interface (127.0.0.1 keeps a relay on this PC).
#include <QApplication>
#include <QHostAddress>
#include <QLocale>

#include <cstdio>
#include <iostream>
#include <optional>

#include "screen/core/ProgramFolder.h"
#include "screen/core/SettingsPath.h"
#include "screen/core/app/TelvaneApp.h"
#include "screen/ui/FontSubstitutions.h"

namespace {

// The decimal separator of the user's regional settings, as the numbers are shown and sent.
char RegionalDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode()) : '.';
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("rFactor Telvane");

    std::optional<std::filesystem::path> settingsOverride;
    QHostAddress listenAddress;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--settings" && i + 1 < arguments.size()) {
            settingsOverride = arguments[++i].toStdString();
        } else if (arguments[i] == "--listen" && i + 1 < arguments.size() &&
                   listenAddress.setAddress(arguments[i + 1])) {
            ++i;
        } else {
            std::cerr << "usage: TelvaneScreen [--settings FILE] [--listen ADDRESS]\n";
            return 2;
        }
    }

    telvane::InstallFontSubstitutions();
    telvane::AppOptions options;
    options.settingsPath = telvane::SettingsPath(settingsOverride);
    options.programFolder = telvane::ProgramFolder();
    options.decimalSeparator = RegionalDecimalSeparator();
    options.listenAddress = listenAddress;
    options.quit = [] { QApplication::exit(0); };

    telvane::TelvaneApp app(std::move(options));
    if (!app.Main()) {
        std::cerr << "TelvaneScreen: cannot start: " << app.startupError() << '\n';
        return 1;
    }
    return QApplication::exec();
}
