// How a link to the team's broker stands, as a status the window can name in plain words.
#pragma once

#include <string>
#include <string_view>

#include "screen/core/LanguageTexts.h"

namespace telvane {

enum class LinkStatus {
    Off,
    Connecting,
    Connected,       // a watcher once its subscription is taken
    Unreachable,     // refused, timed out, no route
    UnknownHost,     // the address does not resolve
    BadCredentials,  // the broker refused the user name or password
    NotAllowed,      // the broker took the user but refused it the topics
    BadCertificate,  // TLS failed: the certificate is not trusted or names another host
    Lost,            // was connected; trying again
    Failed,          // anything else; the detail names it
};

struct LinkReport {
    LinkStatus status = LinkStatus::Off;
    std::string detail;  // the library's or the system's own words, for the debug window
};

// Plain words in the panel's language, naming `host` where the language's text does: the
// window's notice and the team page's status line say the same.
std::string LinkStatusText(const LanguageTexts& texts, LinkStatus status, std::string_view host);

}  // namespace telvane
