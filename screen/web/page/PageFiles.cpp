#include "screen/web/page/PageFiles.h"

#include <QFile>

#include <array>

namespace telvane {
namespace {

struct Served {
    const char* path;
    const char* resource;
    const char* contentType;
};

constexpr std::array<Served, 21> kServed{{
    {"/", ":/web/index.html", "text/html; charset=utf-8"},
    {"/index.html", ":/web/index.html", "text/html; charset=utf-8"},
    {"/dashboard.css", ":/web/dashboard.css", "text/css; charset=utf-8"},
    {"/dashboard.js", ":/web/dashboard.js", "text/javascript; charset=utf-8"},
    {"/manifest.json", ":/web/manifest.json", "application/manifest+json"},
    {"/icon.png", ":/telvane/Icon.png", "image/png"},
    // the history pages, with the plotting library they carry
    {"/sessions.html", ":/web/sessions.html", "text/html; charset=utf-8"},
    {"/laps.html", ":/web/laps.html", "text/html; charset=utf-8"},
    {"/stint.html", ":/web/stint.html", "text/html; charset=utf-8"},
    {"/compare.html", ":/web/compare.html", "text/html; charset=utf-8"},
    {"/history.css", ":/web/history.css", "text/css; charset=utf-8"},
    {"/history.js", ":/web/history.js", "text/javascript; charset=utf-8"},
    {"/sessions.js", ":/web/sessions.js", "text/javascript; charset=utf-8"},
    {"/laps.js", ":/web/laps.js", "text/javascript; charset=utf-8"},
    {"/stint.js", ":/web/stint.js", "text/javascript; charset=utf-8"},
    {"/compare.js", ":/web/compare.js", "text/javascript; charset=utf-8"},
    {"/vendor/uplot/uPlot.iife.min.js", ":/web/vendor/uplot/uPlot.iife.min.js", "text/javascript; charset=utf-8"},
    {"/vendor/uplot/uPlot.min.css", ":/web/vendor/uplot/uPlot.min.css", "text/css; charset=utf-8"},
    {"/team.html", ":/web/team.html", "text/html; charset=utf-8"},
    {"/team.css", ":/web/team.css", "text/css; charset=utf-8"},
    {"/team.js", ":/web/team.js", "text/javascript; charset=utf-8"},
}};

}  // namespace

std::vector<PageFile> DashboardPageFiles() {
    std::vector<PageFile> files;
    for (const Served& served : kServed) {
        QFile file(QString::fromLatin1(served.resource));
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("missing resource ") + served.resource);
        const QByteArray bytes = file.readAll();
        files.push_back({served.path, served.contentType, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))});
    }
    return files;
}

}  // namespace telvane
