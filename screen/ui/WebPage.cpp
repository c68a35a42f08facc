#include "screen/ui/WebPage.h"

#include "screen/ui/WebAddresses.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace telvane {
namespace {

// An IPv4 address in dots, or an IPv6 one: a URL's host holds a colon only as that.
bool IsAddressByNumber(const QString& host) {
    static const QRegularExpression ipv4(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,3}){3}$"));
    return host.contains(QLatin1Char(':')) || ipv4.match(host).hasMatch();
}

}  // namespace

bool OpenInDesktopBrowser(const QUrl& address) { return QDesktopServices::openUrl(address); }

bool OpenWebPage(std::string_view address, const WebPageShell& shell) noexcept {
    // Only the program's own addresses: whatever else arrives here is not opened, so no
    // click can ever hand a file or a script to the shell.
    const bool builtIn = std::find(kBuiltInWebAddresses.begin(), kBuiltInWebAddresses.end(),
                                   address) != kBuiltInWebAddresses.end();
    if (!builtIn || !shell) {
        return false;
    }
    try {
        const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())),
                       QUrl::StrictMode);
        return url.isValid() && url.scheme() == QLatin1String("https") && shell(url);
    } catch (...) {
        return false;
    }
}

bool OpenDashboardPage(std::string_view dashboardUrl, std::string_view page, const WebPageShell& shell) noexcept {
    constexpr std::string_view kSuffix = ".html";
    const bool pageName = page.size() > kSuffix.size() && page.substr(page.size() - kSuffix.size()) == kSuffix &&
                          std::all_of(page.begin(), page.end() - kSuffix.size(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (!pageName || !shell) return false;
    try {
        const QUrl base(QString::fromUtf8(dashboardUrl.data(), static_cast<qsizetype>(dashboardUrl.size())),
                        QUrl::StrictMode);
        // Only the dashboard's own form: a plain http address by number, its root path,
        // nothing else in it.
        const bool own = base.isValid() && base.scheme() == QLatin1String("http") &&
                         IsAddressByNumber(base.host()) && base.port() > 0 && base.path() == QLatin1String("/") &&
                         base.userInfo().isEmpty() && !base.hasQuery() && !base.hasFragment();
        if (!own) return false;
        return shell(base.resolved(QUrl(QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size())))));
    } catch (...) {
        return false;
    }
}

}  // namespace telvane
