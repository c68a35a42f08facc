// The link's status in the panel's language: the window's notice and the team page's
// status line take their words from the language table, with the broker's address in.
#include "screen/team/LinkStatus.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "screen/ui/LanguageTable.h"

namespace telvane {
namespace {

constexpr LinkStatus kStatuses[] = {
    LinkStatus::Off,        LinkStatus::Connecting,     LinkStatus::Connected, LinkStatus::Unreachable,
    LinkStatus::UnknownHost, LinkStatus::BadCredentials, LinkStatus::NotAllowed, LinkStatus::BadCertificate,
    LinkStatus::Lost,       LinkStatus::Failed,
};

TEST(LinkStatusText, SaysTheStatusInTheLanguageWithTheBrokerNamed) {
    const struct {
        const char* language;
        LinkStatus status;
        std::string expected;
    } cases[] = {
        {"Deutsch", LinkStatus::Connected, "verbunden mit dem Team-Server 127.0.0.1"},
        {"Español", LinkStatus::Connecting, "conectando con el servidor del equipo 127.0.0.1"},
        {"Català", LinkStatus::Unreachable, "el servidor de l'equip 127.0.0.1 no respon; es torna a provar"},
        {"English", LinkStatus::Connected, "connected to the team's broker 127.0.0.1"},
        {"English", LinkStatus::Off, "team view off"},
        {"English", LinkStatus::Failed, "the team's broker 127.0.0.1 cannot be used"},
        {"Italiano", LinkStatus::Lost, "la connessione al server della squadra è persa; nuovo tentativo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(static_cast<int>(c.status)));
        const LanguageTexts* texts = FindLanguage(c.language);
        ASSERT_NE(texts, nullptr);
        EXPECT_EQ(LinkStatusText(*texts, c.status, "127.0.0.1"), c.expected);
    }
}

// Each status its own words in every language, every placeholder filled in.
TEST(LinkStatusText, EveryStatusHasItsOwnWordsInEveryLanguage) {
    for (const LanguageItem& item : LanguageItems()) {
        const LanguageTexts& texts = *FindLanguage(item.storedValue);
        std::set<std::string> seen;
        for (const LinkStatus status : kStatuses) {
            SCOPED_TRACE(std::string(item.storedValue) + " " + std::to_string(static_cast<int>(status)));
            const std::string text = LinkStatusText(texts, status, "broker.test");
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find('%'), std::string::npos) << text;
            EXPECT_TRUE(seen.insert(text).second) << text;
            if (status == LinkStatus::Connecting || status == LinkStatus::Connected) {
                EXPECT_NE(text.find("broker.test"), std::string::npos) << text;
            }
        }
    }
}

}  // namespace
}  // namespace telvane
