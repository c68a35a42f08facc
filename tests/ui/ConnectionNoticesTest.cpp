#include "screen/ui/ConnectionNotices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace telvane {
namespace {

TEST(ConnectionNoticesTest, AListenFailureTakesTheTextOfItsKindAndPort) {
    const struct {
        SocketFailure failure;
        std::int32_t port;
        TextKey key;
    } cases[] = {
        {SocketFailure::None, 1001, nullptr},
        {SocketFailure::PermissionDenied, 1001, &LanguageTexts::MsgPortNeedsAdmin},
        {SocketFailure::PermissionDenied, 1, &LanguageTexts::MsgPortNeedsAdmin},
        {SocketFailure::PermissionDenied, 1023, &LanguageTexts::MsgPortNeedsAdmin},
        // Refused above the privileged range, or for the system's own choice: advice
        // about 1024 would be wrong, so the system's reason is named.
        {SocketFailure::PermissionDenied, 1024, &LanguageTexts::MsgCannotListen},
        {SocketFailure::PermissionDenied, 0, &LanguageTexts::MsgCannotListen},
        {SocketFailure::AddressInUse, 5001, &LanguageTexts::MsgPortInUse},
        {SocketFailure::AddressInUse, 80, &LanguageTexts::MsgPortInUse},
        {SocketFailure::Other, 70000, &LanguageTexts::MsgCannotListen},
        {SocketFailure::TimedOut, 5001, &LanguageTexts::MsgCannotListen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.failure)) + " on " + std::to_string(c.port));
        EXPECT_EQ(ListenFailureKey(c.failure, c.port), c.key);
    }
}

TEST(ConnectionNoticesTest, AFeedLossTakesTheTextOfItsReason) {
    const struct {
        FeedLoss loss;
        TextKey key;
    } cases[] = {
        {FeedLoss::None, nullptr},
        {FeedLoss::Refused, &LanguageTexts::MsgServerRefused},
        {FeedLoss::ClosedByServer, &LanguageTexts::MsgServerClosed},
        {FeedLoss::Silent, &LanguageTexts::MsgServerSilent},
        {FeedLoss::Unreachable, &LanguageTexts::MsgServerUnreachable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.loss));
        EXPECT_EQ(FeedLossKey(c.loss), c.key);
    }
}

TEST(ConnectionNoticesTest, DetailsAreFilledInOnce) {
    LanguageTexts texts;
    texts.MsgCannotListen = "cannot %1: %2";
    texts.MsgServerRefused = "refused %1";
    texts.MsgServerSilent = "%2 s without %1; 100% sure, %3 stays%";
    const struct {
        const char* name;
        TextKey key;
        const char* first;
        const char* second;
        std::string expected;
    } cases[] = {
        {"both in order", &LanguageTexts::MsgCannotListen, "1001", "Permission denied",
         "cannot 1001: Permission denied"},
        {"second first, percent signs that are no placeholder kept", &LanguageTexts::MsgServerSilent,
         "10.0.0.2:1001", "2", "2 s without 10.0.0.2:1001; 100% sure, %3 stays%"},
        {"a value that looks like a placeholder is not filled again", &LanguageTexts::MsgCannotListen, "%2",
         "%1", "cannot %2: %1"},
        {"no second value", &LanguageTexts::MsgServerRefused, "127.0.0.1:5999", "", "refused 127.0.0.1:5999"},
        {"no text at all", nullptr, "1001", "why", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NoticeText(texts, c.key, c.first, c.second), c.expected);
    }
}

}  // namespace
}  // namespace telvane
