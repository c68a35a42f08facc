/*
 * Turns connection failures into sentences for the user in two steps. The two key functions map a
 * failure to a pointer to a LanguageTexts member, without touching any language. NoticeText then
 * reads that member from the texts it is given and fills in the details, so one key works for
 * whichever language is passed.
 */
#include "screen/ui/ConnectionNotices.h"

namespace telvane {

TextKey ListenFailureKey(SocketFailure failure, std::int32_t port) {
    if (failure == SocketFailure::None) return nullptr;
    // Port 80 denied gets the privileges text; port 1024 or higher denied falls through to the
    // general one.
    if (failure == SocketFailure::PermissionDenied && port > 0 && port < kFirstUnprivilegedPort) {
        return &LanguageTexts::MsgPortNeedsAdmin;
    }
    if (failure == SocketFailure::AddressInUse) return &LanguageTexts::MsgPortInUse;
    return &LanguageTexts::MsgCannotListen;
}

TextKey FeedLossKey(FeedLoss loss) {
    switch (loss) {
        case FeedLoss::None:
            return nullptr;
        case FeedLoss::Refused:
            return &LanguageTexts::MsgServerRefused;
        case FeedLoss::ClosedByServer:
            return &LanguageTexts::MsgServerClosed;
        case FeedLoss::Silent:
            return &LanguageTexts::MsgServerSilent;
        case FeedLoss::Unreachable:
            break;
    }
    // Outside the switch, so a value without a case also gets a text.
    return &LanguageTexts::MsgServerUnreachable;
}

std::string NoSimulatorNotice(const LanguageTexts& texts, bool underWine) {
    return underWine ? texts.MsgNoSimulator + " " + texts.MsgNoSimulatorWine : texts.MsgNoSimulator;
}

std::string NoticeText(const LanguageTexts& texts, TextKey key, std::string_view first, std::string_view second) {
    if (key == nullptr) return {};
    const std::string& pattern = texts.*key;
    std::string text;
    text.reserve(pattern.size() + first.size() + second.size());
    // One pass, so a value that holds "%2" stays as it is.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && (next == '1' || next == '2')) {
            text += next == '1' ? first : second;
            // Skips the digit too: "%1:%2" with "a%2" and "b" gives "a%2:b".
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace telvane
