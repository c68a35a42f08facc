// The strategy block and the delta on the page, from the whole program: laps driven tick
// by tick, each cycle's message read with the web tests' Beast client, in the panel's
// language and fuel unit.
#include <QJsonDocument>
#include <QJsonObject>

#include "tests/support/AppFixture.h"
#include "tests/support/WaitFor.h"
#include "tests/support/WebPeers.h"

namespace telvane::testing {
namespace {

class DashboardStrategyTest : public LapsFixture {
protected:
    // The newest message the page has, once the ticks so far have been sent.
    QJsonObject Newest(PageClient& page) {
        std::optional<std::string> last;
        while (auto message = page.Next(std::chrono::milliseconds(200))) last = std::move(message);
        EXPECT_TRUE(last.has_value());
        return QJsonDocument::fromJson(QByteArray::fromStdString(last.value_or("{}"))).object()["strategy"].toObject();
    }
};

TEST_F(DashboardStrategyTest, ThePageShowsTheStrategyAndTheDeltaInThePanelsWords) {
    StoreSettings("[Opcions]\nIdioma=Català\nPanellWeb=True\nPortWeb=0\nIPWeb=127.0.0.1\n");
    ASSERT_TRUE(Start());
    app->timer1().stop();  // ticked by hand
    const LanguageTexts& texts = app->texts();
    PageClient page(app->dashboard().server.port());
    ASSERT_TRUE(page.Open());
    ASSERT_TRUE(WaitFor([this] { return app->dashboard().server.pageCount() == 1; }));

    Drive(4, 50.3f);  // joined mid-lap
    const QJsonObject first = Newest(page);
    EXPECT_EQ(first["title"].toString().toStdString(), texts.MenuStrategy);
    EXPECT_EQ(first["fuelPerLap"]["c"].toString().toStdString(), texts.LabelFuelPerLap);
    EXPECT_EQ(first["fuelPerLap"]["t"].toString(), "-") << "no lap seen whole";
    EXPECT_TRUE(first["delta"]["v"].isNull());

    DriveLap(5, 50.0f, 3.0f);
    DriveLap(6, 47.0f, 2.0f);
    for (int i = 0; i < 5; ++i) Drive(7, 45.0f - 0.2f * static_cast<float>(i));
    const QJsonObject strategy = Newest(page);
    EXPECT_EQ(strategy["fuelPerLap"]["t"].toString(), "2.50L") << "laps 5 and 6";
    EXPECT_EQ(strategy["lapsOfFuel"]["c"].toString().toStdString(), texts.LabelLapsOfFuel);
    EXPECT_EQ(strategy["lapsOfFuel"]["t"].toString(), "16.7");
    EXPECT_EQ(strategy["fuelToAdd"]["t"].toString(), "0.00L");
    EXPECT_EQ(strategy["delta"]["c"].toString().toStdString(), texts.LabelDelta);
    ASSERT_TRUE(strategy["delta"]["v"].isDouble());
    EXPECT_NEAR(strategy["delta"]["v"].toDouble(), 0.0, 0.05) << "lap 7 at lap 6's pace";
    EXPECT_TRUE(strategy["delta"]["t"].toString().startsWith('+') || strategy["delta"]["t"].toString().startsWith('-'));

    // Slower from here: behind the session's best, the figure and its seconds agreeing.
    for (int i = 0; i < 3; ++i) {
        clock.now += 200;
        Drive(7, 44.0f - 0.2f * static_cast<float>(i));
    }
    const QJsonObject slower = Newest(page);
    ASSERT_TRUE(slower["delta"]["v"].isDouble());
    const double behind = slower["delta"]["v"].toDouble();
    EXPECT_NEAR(behind, 0.6, 0.1);
    EXPECT_EQ(slower["delta"]["t"].toString(), "+" + QString::number(behind, 'f', 2));

    Click(MenuItem::Imperial);
    Drive(7, 43.0f);
    const QJsonObject imperial = Newest(page);
    EXPECT_EQ(imperial["fuelPerLap"]["t"].toString(), "0.66G");
}

}  // namespace
}  // namespace telvane::testing
