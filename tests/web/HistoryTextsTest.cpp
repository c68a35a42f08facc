// The history pages' words and units: every word of the language under its key, and
// the units and factors of the panel's unit system.
#include "screen/web/HistoryTexts.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace telvane {
namespace {

// Every text its own: the member's position, so a word under a wrong key shows.
LanguageTexts NumberedTexts() {
    LanguageTexts texts;
    auto* first = reinterpret_cast<std::string*>(&texts);
    for (std::size_t i = 0; i < sizeof(LanguageTexts) / sizeof(std::string); ++i) first[i] = "t" + std::to_string(i);
    texts.HistoryLaps = "Voltes «totes»";
    return texts;
}

QJsonObject Parsed(const std::string& json) {
    QJsonParseError error{};
    const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
    return object;
}

TEST(HistoryTexts, EveryHistoryWordGoesUnderItsKey) {
    const LanguageTexts texts = NumberedTexts();
    const QJsonObject words = Parsed(HistoryTextsJson(texts, "ca-ES", false, ','))["w"].toObject();
    EXPECT_EQ(words["laps"].toString(), "Voltes «totes»");
    EXPECT_EQ(words["menu"].toString().toStdString(), texts.HistoryMenu);
    EXPECT_EQ(words["wheels"].toString().toStdString(), texts.HistoryWheels);
    EXPECT_EQ(words["steering"].toString().toStdString(), texts.HistorySteering);
    EXPECT_EQ(words["greenFuel"].toString().toStdString(), texts.HistoryGreenFuel);
    EXPECT_EQ(words["lap"].toString().toStdString(), texts.LabelLap);
    EXPECT_EQ(words["team"].toString().toStdString(), texts.TitleTeam);
    EXPECT_EQ(words["ago"].toString().toStdString(), texts.TextTeamAgo);
    EXPECT_EQ(words["stale"].toString().toStdString(), texts.TextTeamStale);
    EXPECT_EQ(words["panelGone"].toString().toStdString(), texts.TextDashboardOffline);
    EXPECT_EQ(words.size(), 51);
}

TEST(HistoryTexts, TheLocaleOfTheLanguageWritesTheDates) {
    EXPECT_EQ(Parsed(HistoryTextsJson(NumberedTexts(), "ast-ES", false, ','))["locale"].toString(), "ast-ES");
    EXPECT_EQ(Parsed(HistoryTextsJson(NumberedTexts(), "de-DE", true, ','))["locale"].toString(), "de-DE");
}

TEST(HistoryTexts, UnitsAndFactorsFollowTheUnitSystem) {
    const QJsonObject metric = Parsed(HistoryTextsJson(NumberedTexts(), "ca-ES", false, ','));
    EXPECT_FALSE(metric["imperial"].toBool());
    EXPECT_EQ(metric["decimal"].toString(), ",");
    EXPECT_EQ(metric["units"].toObject()["speed"].toString(), "km/h");
    EXPECT_EQ(metric["factor"].toObject()["pressure"].toDouble(), 1.0);
    EXPECT_EQ(metric["tempOffset"].toDouble(), 0.0);

    const QJsonObject imperial = Parsed(HistoryTextsJson(NumberedTexts(), "en-GB", true, '.'));
    EXPECT_TRUE(imperial["imperial"].toBool());
    EXPECT_EQ(imperial["units"].toObject()["speed"].toString(), "mph");
    EXPECT_EQ(imperial["units"].toObject()["fuel"].toString(), "gal");
    EXPECT_DOUBLE_EQ(imperial["factor"].toObject()["pressure"].toDouble(), 0.1451352418559);
    EXPECT_DOUBLE_EQ(imperial["factor"].toObject()["temp"].toDouble(), 1.8);
    EXPECT_EQ(imperial["tempOffset"].toDouble(), 32.0);
}

}  // namespace
}  // namespace telvane
