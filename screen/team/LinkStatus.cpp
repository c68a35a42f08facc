#include "screen/team/LinkStatus.h"

namespace telvane {

std::string LinkStatusText(LinkStatus status, std::string_view host) {
    const std::string at(host);
    switch (status) {
    case LinkStatus::Off: return "team view off";
    case LinkStatus::Connecting: return "connecting to the team's broker " + at;
    case LinkStatus::Connected: return "connected to the team's broker " + at;
    case LinkStatus::Unreachable: return "the team's broker " + at + " does not answer; trying again";
    case LinkStatus::UnknownHost: return "the address " + at + " of the team's broker is not known";
    case LinkStatus::BadCredentials: return "the team's broker refused the user name or password";
    case LinkStatus::NotAllowed: return "the team's broker does not allow this user";
    case LinkStatus::BadCertificate: return "the certificate of the team's broker " + at + " is not trusted";
    case LinkStatus::Lost: return "the connection to the team's broker was lost; trying again";
    case LinkStatus::Failed: return "the team's broker cannot be used";
    }
    return {};
}

}  // namespace telvane
