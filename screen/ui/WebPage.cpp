#include "screen/ui/WebPage.h"

#include "screen/ui/WebAddresses.h"

#include <QDesktopServices>
#include <QString>

#include <algorithm>

namespace telvane {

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

}  // namespace telvane
