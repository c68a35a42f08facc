// OpenWebPage: shows one of the program's own web addresses in the desktop's browser.
#pragma once

#include <QUrl>

#include <functional>
#include <string_view>

namespace telvane {

// Hands an address to the desktop; true when the desktop accepted it.
using WebPageShell = std::function<bool(const QUrl&)>;

// The desktop's default browser (QDesktopServices).
bool OpenInDesktopBrowser(const QUrl& address);

// Opens address through shell when it is one of kBuiltInWebAddresses, character for
// character; any other address is refused without reaching the shell. Returns whether
// the shell took the address; a failing or throwing shell gives false, silently.
bool OpenWebPage(std::string_view address, const WebPageShell& shell = OpenInDesktopBrowser) noexcept;

// Opens `page` (lower-case letters and ".html") of the panel's own dashboard, served at
// `dashboardUrl` ("http://" an IP address, a port and "/", as DashboardUrl gives it),
// through shell. Anything else, an empty address (no dashboard) among it, is refused
// without reaching the shell; returns as OpenWebPage does.
bool OpenDashboardPage(std::string_view dashboardUrl, std::string_view page,
                       const WebPageShell& shell = OpenInDesktopBrowser) noexcept;

}  // namespace telvane
