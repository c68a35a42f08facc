#include "screen/core/Cp1252.h"
#include "screen/ui/LanguageTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace telvane {
namespace {

struct Key {
    const char* name;
    std::string LanguageTexts::*member;
};

#define TELVANE_KEY(name) Key{#name, &LanguageTexts::name}

constexpr std::array<Key, 161> kKeys{{
    TELVANE_KEY(TextScanning),       TELVANE_KEY(LabelLapTimes),   TELVANE_KEY(LabelLap),
    TELVANE_KEY(LabelFuelLastLap),   TELVANE_KEY(LabelWater),      TELVANE_KEY(LabelOil),
    TELVANE_KEY(ButtonLimiter),      TELVANE_KEY(ButtonPits),      TELVANE_KEY(ButtonTc),
    TELVANE_KEY(ButtonAbs),          TELVANE_KEY(ButtonIgnition),  TELVANE_KEY(ButtonEngine),
    TELVANE_KEY(MenuFile),           TELVANE_KEY(MenuExit),        TELVANE_KEY(MenuOptions),
    TELVANE_KEY(MenuGraphics),       TELVANE_KEY(MenuMetric),      TELVANE_KEY(MenuImperial),
    TELVANE_KEY(MenuScanTime),       TELVANE_KEY(MenuConnection),  TELVANE_KEY(MenuConnectionNone),
    TELVANE_KEY(MenuServer),         TELVANE_KEY(MenuClient),      TELVANE_KEY(MenuShowServerData),
    TELVANE_KEY(MenuAbout),          TELVANE_KEY(TextRunning),     TELVANE_KEY(TextNotRunning),
    TELVANE_KEY(TextBest),           TELVANE_KEY(TextLast),        TELVANE_KEY(ButtonTcLow),
    TELVANE_KEY(ButtonTcHigh),       TELVANE_KEY(ButtonAbsLow),    TELVANE_KEY(ButtonAbsHigh),
    TELVANE_KEY(TextListening),      TELVANE_KEY(TextConnecting),  TELVANE_KEY(TextConnected),
    TELVANE_KEY(TextNone),           TELVANE_KEY(TitleServerData), TELVANE_KEY(TitleClientData),
    TELVANE_KEY(LabelIpAddress),     TELVANE_KEY(LabelPort),       TELVANE_KEY(ButtonAccept),
    TELVANE_KEY(MsgIpInvalid),       TELVANE_KEY(MsgPortInvalid),  TELVANE_KEY(AboutTitle),
    TELVANE_KEY(AboutDescription),   TELVANE_KEY(AboutCredit),     TELVANE_KEY(TextConnectionLost),
    TELVANE_KEY(MsgServerRefused),   TELVANE_KEY(MsgServerClosed), TELVANE_KEY(MsgServerSilent),
    TELVANE_KEY(MsgServerUnreachable), TELVANE_KEY(MsgPortNeedsAdmin), TELVANE_KEY(MsgPortInUse),
    TELVANE_KEY(MsgCannotListen),    TELVANE_KEY(MenuWebDashboard), TELVANE_KEY(MsgDashboardOpen),
    TELVANE_KEY(TextDashboardOffline), TELVANE_KEY(ButtonCancel),   TELVANE_KEY(MsgNoSimulator),
    TELVANE_KEY(MsgNoSimulatorWine),
    TELVANE_KEY(HistoryMenu), TELVANE_KEY(HistorySessions), TELVANE_KEY(HistoryLaps),
    TELVANE_KEY(HistoryStint), TELVANE_KEY(HistoryCompare), TELVANE_KEY(HistoryLive),
    TELVANE_KEY(HistoryDate), TELVANE_KEY(HistoryTrack), TELVANE_KEY(HistoryVehicle),
    TELVANE_KEY(HistoryDriver), TELVANE_KEY(HistoryBestLap), TELVANE_KEY(HistoryLastLap),
    TELVANE_KEY(HistoryTime), TELVANE_KEY(HistoryDelta), TELVANE_KEY(HistoryFuelUsed),
    TELVANE_KEY(HistoryFuelLeft), TELVANE_KEY(HistoryInLap), TELVANE_KEY(HistoryOutLap),
    TELVANE_KEY(HistoryIncomplete), TELVANE_KEY(HistoryTyreTemps), TELVANE_KEY(HistoryPressures),
    TELVANE_KEY(HistoryWear), TELVANE_KEY(HistoryBrakeTemps), TELVANE_KEY(HistoryTopSpeed),
    TELVANE_KEY(HistorySpeed), TELVANE_KEY(HistoryThrottle), TELVANE_KEY(HistoryBrake),
    TELVANE_KEY(HistoryGear), TELVANE_KEY(HistoryRpm), TELVANE_KEY(HistorySteering),
    TELVANE_KEY(HistoryGap), TELVANE_KEY(HistoryDistance), TELVANE_KEY(HistoryGreenFuel),
    TELVANE_KEY(HistoryGreenTime), TELVANE_KEY(HistoryDownload), TELVANE_KEY(HistoryNewer),
    TELVANE_KEY(HistoryOlder), TELVANE_KEY(HistoryEmpty), TELVANE_KEY(HistoryWheels),
    TELVANE_KEY(MsgStoreStopped), TELVANE_KEY(MsgStoreInUse), TELVANE_KEY(MsgStoreLocked),
    TELVANE_KEY(MsgStoreReadOnly),   TELVANE_KEY(MsgStoreCorrupt), TELVANE_KEY(MsgStoreNewer),
    TELVANE_KEY(MsgStoreDiskFull),   TELVANE_KEY(MsgStoreUnavailable), TELVANE_KEY(MenuStrategy),
    TELVANE_KEY(LabelFuelPerLap),    TELVANE_KEY(LabelLapsOfFuel), TELVANE_KEY(LabelFuelToAdd),
    TELVANE_KEY(LabelDelta),
    TELVANE_KEY(TitleTeam),        TELVANE_KEY(MsgTeamUnreachable),
    TELVANE_KEY(MsgTeamUnknownHost), TELVANE_KEY(MsgTeamBadCredentials), TELVANE_KEY(MsgTeamNotAllowed),
    TELVANE_KEY(MsgTeamBadCertificate), TELVANE_KEY(MsgTeamLost),  TELVANE_KEY(MsgTeamFailed),
    TELVANE_KEY(ButtonStrategySettings), TELVANE_KEY(LabelAverageLaps), TELVANE_KEY(LabelMarginLaps),
    TELVANE_KEY(LabelTarget), TELVANE_KEY(TextTargetLaps), TELVANE_KEY(TextTargetMinutes),
    TELVANE_KEY(LabelTargetAmount), TELVANE_KEY(LabelDeltaReference), TELVANE_KEY(TextSessionBest),
    TELVANE_KEY(TextAllTimeBest), TELVANE_KEY(LabelSessionFileCap), TELVANE_KEY(MsgSettingOutOfRange),
    TELVANE_KEY(MenuTeam), TELVANE_KEY(LabelTeamPublish), TELVANE_KEY(LabelTeamWatch), TELVANE_KEY(LabelTeamCar),
    TELVANE_KEY(LabelTeamBroker), TELVANE_KEY(LabelTeamTls), TELVANE_KEY(LabelTeamCaFile), TELVANE_KEY(LabelTeamUser),
    TELVANE_KEY(LabelTeamPassword), TELVANE_KEY(TextTeamPasswordKept), TELVANE_KEY(LabelTeamLiveHz),
    TELVANE_KEY(LabelTeamStaleSeconds), TELVANE_KEY(MsgTeamNameInvalid), TELVANE_KEY(MsgTeamBrokerMissing),
    TELVANE_KEY(MsgTeamLiveHzInvalid), TELVANE_KEY(MsgTeamStaleInvalid), TELVANE_KEY(MsgTeamPasswordNotStored), TELVANE_KEY(MsgTeamUserNeedsTls),
    TELVANE_KEY(TextTeamOff), TELVANE_KEY(TextTeamConnecting), TELVANE_KEY(TextTeamConnected),
    TELVANE_KEY(TextTeamOnline), TELVANE_KEY(TextTeamStale), TELVANE_KEY(TextTeamOffline),
    TELVANE_KEY(TextTeamNow), TELVANE_KEY(TextTeamAgo), TELVANE_KEY(TextTeamPlace), TELVANE_KEY(TextTeamNotWatching),
}};
#undef TELVANE_KEY
static_assert(sizeof(LanguageTexts) == kKeys.size() * sizeof(std::string), "the key list covers every text");

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

TEST(LanguageTable, ItemsAreTheEightLanguagesInMenuOrder) {
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Español", "Español"}, {"Català", "Català"},     {"Asturianu", "Asturianu"},
        {"English", "English"}, {"Francais", "Français"}, {"Deutsch", "Deutsch"},
        {"Dutch", "Dutch"},     {"Italiano", "Italiano"}};
    std::vector<std::pair<std::string, std::string>> actual;
    for (const LanguageItem& item : LanguageItems()) {
        actual.emplace_back(item.storedValue, item.caption);
    }
    EXPECT_EQ(actual, expected);
}

TEST(LanguageTable, KeyListNamesEveryMemberOnce) {
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        for (std::size_t j = i + 1; j < kKeys.size(); ++j) {
            EXPECT_NE(kKeys[i].member, kKeys[j].member) << kKeys[i].name << " " << kKeys[j].name;
        }
    }
}

TEST(LanguageTable, EveryLanguageHasEveryTextAsValidUtf8) {
    for (const LanguageItem& item : LanguageItems()) {
        const LanguageTexts* texts = FindLanguage(item.storedValue);
        ASSERT_NE(texts, nullptr) << item.storedValue;
        for (const Key& key : kKeys) {
            SCOPED_TRACE(std::string(item.storedValue) + " " + key.name);
            const std::string& text = texts->*key.member;
            EXPECT_FALSE(text.empty());
            EXPECT_TRUE(IsValidUtf8(text));
        }
    }
}

TEST(LanguageTable, LanguagesHaveTheirOwnTexts) {
    std::set<std::string> running;
    for (const LanguageItem& item : LanguageItems()) {
        running.insert(FindLanguage(item.storedValue)->TextRunning);
    }
    EXPECT_EQ(running.size(), LanguageItems().size());
}

TEST(LanguageTable, OnlyTheThreeKnownTextsEndInABlank) {
    std::set<std::string> endingInBlank;
    for (const LanguageItem& item : LanguageItems()) {
        const LanguageTexts& texts = *FindLanguage(item.storedValue);
        for (const Key& key : kKeys) {
            const std::string& text = texts.*key.member;
            if (text.back() == ' ' || text.front() == ' ') {
                endingInBlank.insert(std::string(item.storedValue) + "." + key.name + "=" + text);
            }
        }
    }
    const std::set<std::string> expected{"Deutsch.MenuMetric=Metrisch ",
                                         "Francais.MenuImperial=Impérial ",
                                         "Francais.MenuMetric=Métrique "};
    EXPECT_EQ(endingInBlank, expected);
}

TEST(LanguageTable, MessagesJoinTheirLinesWithCrLf) {
    for (const LanguageItem& item : LanguageItems()) {
        SCOPED_TRACE(item.storedValue);
        const LanguageTexts& texts = *FindLanguage(item.storedValue);
        EXPECT_EQ(CountOf(texts.MsgIpInvalid, "\r\n"), 2u);
        EXPECT_EQ(CountOf(texts.MsgIpInvalid, "\n"), 2u);
        EXPECT_EQ(CountOf(texts.MsgPortInvalid, "\r\n"), 1u);
        EXPECT_EQ(CountOf(texts.MsgPortInvalid, "\n"), 1u);
        EXPECT_NE(texts.AboutTitle.find("rFactor Telvane"), std::string::npos);
        EXPECT_NE(texts.AboutCredit.find("[ODRA]Ukko"), std::string::npos);
    }
}

// The connection notices are one line each, filled in with the details they name.
TEST(LanguageTable, ConnectionNoticesNameEachOfTheirDetailsOnce) {
    const struct {
        const char* name;
        std::string LanguageTexts::*member;
        std::size_t first, second;  // how often %1 and %2 occur
    } notices[] = {
        {"MsgServerRefused", &LanguageTexts::MsgServerRefused, 1, 0},
        {"MsgServerClosed", &LanguageTexts::MsgServerClosed, 1, 0},
        {"MsgServerSilent", &LanguageTexts::MsgServerSilent, 1, 1},
        {"MsgServerUnreachable", &LanguageTexts::MsgServerUnreachable, 1, 1},
        {"MsgPortNeedsAdmin", &LanguageTexts::MsgPortNeedsAdmin, 1, 0},
        {"MsgPortInUse", &LanguageTexts::MsgPortInUse, 1, 0},
        {"MsgCannotListen", &LanguageTexts::MsgCannotListen, 1, 1},
        {"TextConnectionLost", &LanguageTexts::TextConnectionLost, 0, 0},
        {"TextTeamConnecting", &LanguageTexts::TextTeamConnecting, 1, 0},
        {"TextTeamConnected", &LanguageTexts::TextTeamConnected, 1, 0},
        {"TextTeamAgo", &LanguageTexts::TextTeamAgo, 1, 0},
    };
    for (const LanguageItem& item : LanguageItems()) {
        const LanguageTexts& texts = *FindLanguage(item.storedValue);
        for (const auto& notice : notices) {
            SCOPED_TRACE(std::string(item.storedValue) + " " + notice.name);
            const std::string& text = texts.*notice.member;
            EXPECT_EQ(CountOf(text, "%1"), notice.first);
            EXPECT_EQ(CountOf(text, "%2"), notice.second);
            EXPECT_EQ(CountOf(text, "%"), notice.first + notice.second);
            EXPECT_EQ(CountOf(text, "\n"), 0u);
        }
    }
}

TEST(LanguageTable, SpotChecksOfTrickyTexts) {
    struct Case {
        const char* language;
        std::string LanguageTexts::*member;
        std::string expected;
    };
    const Case cases[] = {
        {"Francais", &LanguageTexts::MenuMetric, "Métrique "},
        {"Francais", &LanguageTexts::MenuImperial, "Impérial "},
        {"Deutsch", &LanguageTexts::MenuMetric, "Metrisch "},
        {"English", &LanguageTexts::MenuMetric, "Metric"},
        {"Español", &LanguageTexts::MsgIpInvalid,
         "La IP introducida no es valida\r\nDebería de tener la forma XXX.XXX.XXX.XXX\r\n"
         "Donde XXX es un valor numerico de 000 a 255"},
        {"Dutch", &LanguageTexts::MsgPortInvalid,
         "Verkeerde Poort\r\nGetal moet tussen 1 en 65535 zijn."},
        {"Asturianu", &LanguageTexts::LabelOil, "Aceite"},
        {"Asturianu", &LanguageTexts::MenuConnectionNone, "Ninguna"},
        {"Català", &LanguageTexts::MenuConnectionNone, "Cap"},
        {"Deutsch", &LanguageTexts::ButtonIgnition, "Zündung"},
        {"Deutsch", &LanguageTexts::LabelOil, "Öl"},
        {"Italiano", &LanguageTexts::TextNotRunning, "rFactor NON IN ESECUZ."},
        {"English", &LanguageTexts::AboutDescription,
         "Auxiliar data screen for ISI's rFactor race simulator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language + (" → " + c.expected));
        const LanguageTexts* texts = FindLanguage(c.language);
        ASSERT_NE(texts, nullptr);
        EXPECT_EQ(texts->*c.member, c.expected);
    }
}

TEST(LanguageTable, UnknownValuesFindNoLanguage) {
    for (const char* value : {"", "english", "ENGLISH", "Français", "Francais ", " Dutch", "Espanol",
                              "Catalan", "Italian", "Deutsch\r\n"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(FindLanguage(value), nullptr);
    }
}

}  // namespace
}  // namespace telvane
