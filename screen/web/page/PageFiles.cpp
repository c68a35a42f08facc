#include "screen/web/page/PageFiles.h"

#include <QFile>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace telvane {
namespace {

struct Served {
    const char* path;
    const char* resource;
    const char* contentType;
};

constexpr std::array<Served, 15> kServed{{
    {"/", ":/web/index.html", "text/html; charset=utf-8"},
    {"/index.html", ":/web/index.html", "text/html; charset=utf-8"},
    {"/dashboard.css", ":/web/dashboard.css", "text/css; charset=utf-8"},
    {"/dashboard.js", ":/web/dashboard.js", "text/javascript; charset=utf-8"},
    {"/manifest.json", ":/web/manifest.json", "application/manifest+json"},
    {"/icon.png", ":/telvane/Icon.png", "image/png"},
    // the history pages, with the plotting library they carry
    {"/history.css", ":/web/history.css", "text/css; charset=utf-8"},
    {"/history.js", ":/web/history.js", "text/javascript; charset=utf-8"},
    {"/sessions.js", ":/web/sessions.js", "text/javascript; charset=utf-8"},
    {"/laps.js", ":/web/laps.js", "text/javascript; charset=utf-8"},
    {"/stint.js", ":/web/stint.js", "text/javascript; charset=utf-8"},
    {"/compare.js", ":/web/compare.js", "text/javascript; charset=utf-8"},
    {"/vendor/uplot/uPlot.iife.min.js", ":/web/vendor/uplot/uPlot.iife.min.js", "text/javascript; charset=utf-8"},
    {"/vendor/uplot/uPlot.min.css", ":/web/vendor/uplot/uPlot.min.css", "text/css; charset=utf-8"},
    {"/team.js", ":/web/team.js", "text/javascript; charset=utf-8"},
}};

// The history and team pages share one shell, page.html, and differ only by their name,
// filled in here: it picks the page's script, its body's data-page and its heading's word.
constexpr std::array<std::string_view, 5> kShellPages{"sessions", "laps", "stint", "compare", "team"};
constexpr std::string_view kShellName = "@PAGE@";

QByteArray Resource(const char* name) {
    QFile file(QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("missing resource ") + name);
    return file.readAll();
}

std::string Filled(std::string shell, std::string_view page) {
    for (auto at = shell.find(kShellName); at != std::string::npos; at = shell.find(kShellName, at + page.size())) {
        shell.replace(at, kShellName.size(), page);
    }
    return shell;
}

}  // namespace

std::vector<PageFile> DashboardPageFiles() {
    std::vector<PageFile> files;
    for (const Served& served : kServed) {
        const QByteArray bytes = Resource(served.resource);
        files.push_back({served.path, served.contentType, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))});
    }
    const QByteArray shell = Resource(":/web/page.html");
    for (const std::string_view page : kShellPages) {
        files.push_back({"/" + std::string(page) + ".html", "text/html; charset=utf-8",
                         Filled(std::string(shell.constData(), static_cast<std::size_t>(shell.size())), page)});
    }
    return files;
}

}  // namespace telvane
