#include "screen/team/LinkStatus.h"

namespace telvane {
namespace {

const std::string& TextOf(const LanguageTexts& texts, LinkStatus status) {
    switch (status) {
    case LinkStatus::Off: return texts.TextTeamOff;
    case LinkStatus::Connecting: return texts.TextTeamConnecting;
    case LinkStatus::Connected: return texts.TextTeamConnected;
    case LinkStatus::Unreachable: return texts.MsgTeamUnreachable;
    case LinkStatus::UnknownHost: return texts.MsgTeamUnknownHost;
    case LinkStatus::BadCredentials: return texts.MsgTeamBadCredentials;
    case LinkStatus::NotAllowed: return texts.MsgTeamNotAllowed;
    case LinkStatus::BadCertificate: return texts.MsgTeamBadCertificate;
    case LinkStatus::Lost: return texts.MsgTeamLost;
    case LinkStatus::Failed: break;
    }
    return texts.MsgTeamFailed;
}

}  // namespace

std::string LinkStatusText(const LanguageTexts& texts, LinkStatus status, std::string_view host) {
    std::string text = TextOf(texts, status);
    if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, host);
    return text;
}

}  // namespace telvane
