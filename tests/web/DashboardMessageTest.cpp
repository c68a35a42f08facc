#include "screen/web/DashboardMessage.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "screen/readings/ReadoutControls.h"

namespace telvane {
namespace {

std::size_t IndexOf(std::string_view key) {
    for (std::size_t i = 0; i < kDashboardFieldCount; ++i) {
        if (kDashboardFields[i].key == key) return i;
    }
    ADD_FAILURE() << "no field " << key;
    return 0;
}

QJsonObject Parsed(const std::string& message) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(message), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << message;
    return document.object();
}

TEST(DashboardFields, KeysAreUniqueAndEachWheelValueSitsAtItsReadout) {
    std::set<std::string_view> keys;
    for (const DashboardField& field : kDashboardFields) EXPECT_TRUE(keys.insert(field.key).second) << field.key;

    // The page places the wheels by number; the window's own tables say which control
    // shows which wheel.
    const auto expect = [](const std::string& key, Ctl control, FieldKind kind) {
        const DashboardField& field = kDashboardFields[IndexOf(key)];
        EXPECT_EQ(field.control, control) << key;
        EXPECT_EQ(field.kind, kind) << key;
    };
    for (std::size_t i = 0; i < kTyreTempBoxes.size(); ++i) expect("tyre" + std::to_string(i), kTyreTempBoxes[i], FieldKind::Box);
    for (std::size_t w = 0; w < kWheelCount; ++w) {
        expect("pressure" + std::to_string(w), kPressureBoxes[w], FieldKind::Box);
        expect("brakeTemp" + std::to_string(w), kBrakeTempBoxes[w], FieldKind::Box);
        expect("wear" + std::to_string(w), kWearBoxes[w], FieldKind::Text);
        expect("slow" + std::to_string(w), kSlowWheelMarks[w], FieldKind::Mark);
    }
}

TEST(DashboardMessage, CarriesEachFieldAsItsKindAsksAndTextsUnchanged) {
    DashboardView view;
    view.live = true;
    view.speedUnit = "mph";
    view.offlineText = "SIN CONEXIÓN";
    view.fields[IndexOf("status")].text = "rFactor \"EN\" MARCHA";
    view.fields[IndexOf("track")].text = "Circuit\\de\nSpa";
    view.fields[IndexOf("water")] = {"92", Rgb{0x80, 0xFF, 0x80}, 0, false};
    view.fields[IndexOf("brakeTemp3")] = {"1112\xC2\xBA" "F", Rgb{0xFF, 0x80, 0x80}, 0, false};
    view.fields[IndexOf("rpm")] = {"8500", {}, 0.708, false};
    view.fields[IndexOf("tc")] = {"TC HIGH", {}, 0, true};
    view.fields[IndexOf("slow2")].on = true;

    const QJsonObject message = Parsed(DashboardMessage(view, 41));
    EXPECT_EQ(message["seq"].toInteger(), 41);
    EXPECT_TRUE(message["live"].toBool());
    EXPECT_EQ(message["speedUnit"].toString(), "mph");
    EXPECT_EQ(message["offline"].toString(), QString::fromUtf8("SIN CONEXIÓN"));

    const QJsonObject fields = message["f"].toObject();
    EXPECT_EQ(static_cast<std::size_t>(fields.size()), kDashboardFieldCount);
    for (const DashboardField& field : kDashboardFields) {
        SCOPED_TRACE(std::string(field.key));
        const QJsonObject shown = fields[QString::fromUtf8(field.key.data(), static_cast<qsizetype>(field.key.size()))].toObject();
        EXPECT_EQ(shown.contains("t"), field.kind != FieldKind::Mark);
        EXPECT_EQ(shown.contains("c"), field.kind == FieldKind::Box);
        EXPECT_EQ(shown.contains("v"), field.kind == FieldKind::Bar);
        EXPECT_EQ(shown.contains("on"), field.kind == FieldKind::Light || field.kind == FieldKind::Mark);
    }
    EXPECT_EQ(fields["status"]["t"].toString(), "rFactor \"EN\" MARCHA");
    EXPECT_EQ(fields["track"]["t"].toString(), "Circuit\\de\nSpa");
    EXPECT_EQ(fields["water"]["c"].toString(), "#80FF80");
    EXPECT_EQ(fields["brakeTemp3"]["t"].toString(), QString::fromUtf8("1112ºF"));
    EXPECT_EQ(fields["brakeTemp3"]["c"].toString(), "#FF8080");
    EXPECT_EQ(fields["oil"]["c"].toString(), "#000000");
    EXPECT_DOUBLE_EQ(fields["rpm"]["v"].toDouble(), 0.708);
    EXPECT_TRUE(fields["tc"]["on"].toBool());
    EXPECT_FALSE(fields["abs"]["on"].toBool());
    EXPECT_TRUE(fields["slow2"]["on"].toBool());
    EXPECT_FALSE(fields["slow1"]["on"].toBool());
}

TEST(DashboardMessage, AViewOfNothingIsStillAWholeMessage) {
    const QJsonObject message = Parsed(DashboardMessage(DashboardView{}, 0));
    EXPECT_FALSE(message["live"].toBool());
    EXPECT_EQ(static_cast<std::size_t>(message["f"].toObject().size()), kDashboardFieldCount);
}

// The strategy block carries each line's caption and value as the panel wrote them, and
// the delta's seconds for the bar, null while there is no delta.
TEST(DashboardMessage, CarriesTheStrategyLinesAndTheDeltasSeconds) {
    DashboardView view;
    view.strategy.title = "Estratègia";
    view.strategy.fuelPerLap = {"Consum per volta", "2,95L"};
    view.strategy.lapsOfFuel = {"Voltes amb el dipòsit", "∞"};
    view.strategy.fuelToAdd = {"Repostar per a l'objectiu", "12,40L"};
    view.strategy.delta = {"Delta", "-0,42"};
    const struct {
        std::optional<double> seconds;
        bool isNull;
    } cases[] = {{-0.42, false}, {1.5, false}, {std::nullopt, true}};
    for (const auto& c : cases) {
        view.strategy.deltaSeconds = c.seconds;
        const QJsonObject strategy = Parsed(DashboardMessage(view, 1))["strategy"].toObject();
        EXPECT_EQ(strategy["title"].toString(), QString::fromUtf8("Estratègia"));
        EXPECT_EQ(strategy["fuelPerLap"]["c"].toString(), "Consum per volta");
        EXPECT_EQ(strategy["fuelPerLap"]["t"].toString(), "2,95L");
        EXPECT_EQ(strategy["lapsOfFuel"]["c"].toString(), QString::fromUtf8("Voltes amb el dipòsit"));
        EXPECT_EQ(strategy["lapsOfFuel"]["t"].toString(), QString::fromUtf8("∞"));
        EXPECT_EQ(strategy["fuelToAdd"]["t"].toString(), "12,40L");
        EXPECT_EQ(strategy["delta"]["t"].toString(), "-0,42");
        EXPECT_EQ(strategy["delta"]["v"].isNull(), c.isNull);
        if (c.seconds) EXPECT_DOUBLE_EQ(strategy["delta"]["v"].toDouble(), *c.seconds);
    }
}

}  // namespace
}  // namespace telvane
