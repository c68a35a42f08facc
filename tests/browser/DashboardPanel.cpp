// The panel for the browser tests: the whole display program, with its own settings
// file and the dashboard it serves, plus a line protocol on its standard input and
// output so that the tests can tell what its window shows at a given message.
//
//   telvane_dashboard_panel --settings FILE
//
// It prints "ready PORT" (the dashboard's port, 0 when it could not listen), then
// answers each line it reads:
//   hold               stops the timer; prints the window as {"seq":N,"controls":{...}}
//                      with N the last message sent to the pages
//   resume             starts the timer again; prints "ok"
//   language VALUE     chooses a language as its menu item does; prints "ok"
//   units VALUE        chooses "Metric" or "Imperial" as the menu does; prints "ok"
//   pages              prints how many pages have their socket open
// and ends at the end of its input, so it never outlives the test that started it.
#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <iostream>
#include <string>

#include "screen/app/TelvaneApp.h"
#include "screen/ui/BarWidget.h"
#include "screen/web/JsonText.h"

namespace {

using telvane::Ctl;

// The main window's controls by their window names, in the order of Ctl.
constexpr std::array<const char*, static_cast<std::size_t>(Ctl::DebugLabel1)> kControlNames{
    "Label1",  "Label2",  "Label3",  "Label4",  "Label5",  "Label6",  "Label7",  "Label8",  "Label9",
    "Label10", "Label11", "Label12", "Label13", "Label14", "Label15", "Label16", "Label17", "Label18",
    "Label19", "Label20", "Label22", "Label23", "Label24", "Label25", "Label26", "Label27", "Label28",
    "Label29", "Label30", "Label31", "Label32", "Label33", "Label34", "Label35", "Label36", "Label37",
    "Label38", "Label39", "Label40", "Label41", "Label42", "Label43", "Label44", "Label45", "Label46",
    "Command1_1", "Command1_2", "Command1_3", "Command1_4", "Command1_5", "Command1_6", "Command1_7",
    "ProgressBar1", "ProgressBar2", "ProgressBar3", "ProgressBar4", "Shape1", "Shape2", "Shape3", "Shape4",
    "ConnectionNotice"};

// Every main-window control as its widget shows it.
std::string WindowJson(telvane::TelvaneApp& app) {
    auto& surface = dynamic_cast<telvane::WindowSurface&>(app.surface());
    std::string out = "{\"seq\":" + std::to_string(app.dashboard().seq) + ",\"controls\":{";
    for (std::size_t i = 0; i < kControlNames.size(); ++i) {
        const auto control = static_cast<Ctl>(i);
        const QWidget* widget = surface.widget(control);
        if (i != 0) out += ',';
        out += std::string("\"") + kControlNames[i] + "\":{\"text\":";
        std::string text;
        if (control < Ctl::Shape1 || control > Ctl::Shape4) text = surface.text(control);
        telvane::AppendJsonString(out, text);
        out += ",\"bg\":";
        telvane::AppendJsonString(out, widget->palette().color(QPalette::Window).name().toUpper().toStdString());
        out += std::string(",\"enabled\":") + (widget->isEnabled() ? "true" : "false");
        out += std::string(",\"hidden\":") + (widget->isHidden() ? "true" : "false");
        if (const auto* bar = dynamic_cast<const telvane::BarWidget*>(widget)) {
            out += ",\"fill\":";
            telvane::AppendJsonNumber(out, telvane::BarFillFraction(bar->value(), bar->minimum(), bar->maximum()));
        }
        out += '}';
    }
    return out + "}}";
}

void Answer(const std::string& line) {
    std::cout << line << std::endl;  // flushed: the test waits for it
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3 || std::string(argv[1]) != "--settings") {
        std::cerr << "usage: telvane_dashboard_panel --settings FILE\n";
        return 2;
    }
    telvane::AppOptions options;
    options.settingsPath = argv[2];
    options.programFolder = TELVANE_BIN_DIR;
    options.listenAddress = QHostAddress(QHostAddress::LocalHost);
    options.quit = [] { QApplication::exit(0); };
    telvane::TelvaneApp app(std::move(options));
    if (!app.Main()) {
        std::cerr << "cannot start: " << app.startupError() << '\n';
        return 1;
    }
    Answer("ready " + std::to_string(app.dashboard().server.port()));

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[512];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            QApplication::exit(0);
            return;
        }
        pending.append(chunk, static_cast<std::size_t>(got));
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            const auto space = line.find(' ');
            const std::string command = line.substr(0, space);
            const std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
            if (command == "hold") {
                app.timer1().stop();
                Answer(WindowJson(app));
            } else if (command == "resume") {
                app.timer1().start();
                Answer("ok");
            } else if (command == "language") {
                app.SelectLanguage(value);
                Answer("ok");
            } else if (command == "units") {
                app.SelectUnits(value);
                Answer("ok");
            } else if (command == "pages") {
                Answer(std::to_string(app.dashboard().server.pageCount()));
            } else {
                Answer("unknown " + command);
            }
        }
    });
    return QApplication::exec();
}
