// The history endpoints over a real session file that the test writes through
// SessionDatabase: what each answers, its paging and bounds, the CSV downloads, and
// the refusal of every request that is not exactly one of them.
#include "screen/web/HistoryEndpoints.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fstream>
#include <string>
#include <vector>

#include "screen/history/SessionDatabase.h"
#include "tests/history/SampleLaps.h"
#include "tests/web/CsvLines.h"
#include "tests/support/TempDir.h"

namespace telvane {
namespace {

using testing::SampleLap;
using testing::SampleSession;
using testing::CsvLines;

QJsonObject Parsed(const ApiAnswer& answer) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(answer.body), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << answer.body;
    return document.object();
}

class HistoryEndpointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SessionDatabase database(file_);
        spa_ = database.AddSession(SampleSession(5000, "Spa", "Élan 2.0"));
        lapIds_.push_back(database.AddLap(spa_, SampleLap(1, 101.5)));
        lapIds_.push_back(database.AddLap(spa_, SampleLap(2, 80, false)));  // quicker, incomplete
        lapIds_.push_back(database.AddLap(spa_, SampleLap(4, 99.25, true, 2001)));
        // Older sessions, for the pages; the oldest holds the car's best lap at Spa.
        for (int i = 0; i < 25; ++i) database.AddSession(SampleSession(100 + i, "Monza"));
        const std::int64_t older = database.AddSession(SampleSession(1, "Spa", "Élan 2.0"));
        bestOnTrack_ = database.AddLap(older, SampleLap(1, 98.0));
    }

    ApiAnswer Ask(const std::string& target) { return endpoints_.Answer(target); }

    testing::TempDir dir_;
    std::filesystem::path file_ = dir_ / "Telvane sessions.db";
    std::int64_t spa_ = 0;
    std::int64_t bestOnTrack_ = 0;
    std::vector<std::int64_t> lapIds_;
    HistoryEndpoints endpoints_{file_};
};

TEST_F(HistoryEndpointsTest, SessionsComeNewestFirstTwentyAPageWithTheirLapsAndBest) {
    const ApiAnswer first = Ask("/api/sessions?page=0");
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.contentType, "application/json; charset=utf-8");
    const QJsonObject page = Parsed(first);
    EXPECT_EQ(page["total"].toInt(), 27);
    const QJsonArray sessions = page["sessions"].toArray();
    ASSERT_EQ(sessions.size(), kSessionsPerPage);
    const QJsonObject newest = sessions[0].toObject();
    EXPECT_EQ(newest["id"].toInteger(), spa_);
    EXPECT_EQ(newest["track"].toString(), "Spa");
    EXPECT_EQ(newest["vehicle"].toString(), "Élan 2.0");
    EXPECT_EQ(newest["started"].toInteger(), 5000);
    EXPECT_EQ(newest["laps"].toInt(), 3);
    EXPECT_DOUBLE_EQ(newest["best"].toDouble(), 99.25);
    EXPECT_TRUE(sessions[1].toObject()["best"].isNull());

    const QJsonArray second = Parsed(Ask("/api/sessions?page=1"))["sessions"].toArray();
    ASSERT_EQ(second.size(), 7);
    EXPECT_EQ(second[6].toObject()["started"].toInteger(), 1);  // the oldest last
    EXPECT_TRUE(Parsed(Ask("/api/sessions?page=9"))["sessions"].toArray().isEmpty());
}

TEST_F(HistoryEndpointsTest, TheLapTableCarriesDeltasFuelAndWheelsAndTheBestOnTheTrack) {
    const QJsonObject answer = Parsed(Ask("/api/laps?session=" + std::to_string(spa_)));
    EXPECT_EQ(answer["session"].toObject()["track"].toString(), "Spa");
    EXPECT_DOUBLE_EQ(answer["best"].toDouble(), 99.25);
    EXPECT_EQ(answer["bestOnTrack"].toObject()["id"].toInteger(), bestOnTrack_);
    const QJsonArray laps = answer["laps"].toArray();
    ASSERT_EQ(laps.size(), 3);
    const QJsonObject first = laps[0].toObject();
    EXPECT_EQ(first["id"].toInteger(), lapIds_[0]);
    EXPECT_EQ(first["lap"].toInt(), 1);
    EXPECT_DOUBLE_EQ(first["delta"].toDouble(), 2.25);
    EXPECT_DOUBLE_EQ(first["fuelUsed"].toDouble(), 2.75);
    EXPECT_DOUBLE_EQ(first["fuelLeft"].toDouble(), 57.5);
    EXPECT_DOUBLE_EQ(first["tyreTemp"].toArray()[3].toDouble(), 83.5);
    EXPECT_DOUBLE_EQ(first["pressure"].toArray()[1].toDouble(), 171.25);
    EXPECT_DOUBLE_EQ(first["wear"].toArray()[0].toDouble(), 0.875);
    EXPECT_DOUBLE_EQ(first["brakeTemp"].toArray()[2].toDouble(), 420.5);
    EXPECT_DOUBLE_EQ(first["topSpeed"].toDouble(), 287.5);
    EXPECT_TRUE(first["trace"].toBool());
    EXPECT_TRUE(laps[1].toObject()["delta"].isNull()) << "an incomplete lap has no delta";
    EXPECT_FALSE(laps[1].toObject()["complete"].toBool());
    EXPECT_TRUE(laps[2].toObject()["outLap"].toBool() == false && laps[2].toObject()["lap"].toInt() == 4);
    // Green laps: complete, neither in nor out lap, no garage (lap 1 and lap 4 here).
    const QJsonObject green = answer["green"].toObject();
    EXPECT_EQ(green["laps"].toInt(), 2);
    EXPECT_DOUBLE_EQ(green["fuelPerLap"].toDouble(), 2.75);
    EXPECT_DOUBLE_EQ(green["lapTime"].toDouble(), (101.5 + 99.25) / 2);
}

TEST_F(HistoryEndpointsTest, ATraceIsThinnedForTheChartsAndWholeInItsDownload) {
    const QJsonObject trace = Parsed(Ask("/api/trace?lap=" + std::to_string(lapIds_[2])));
    EXPECT_EQ(trace["lap"].toObject()["lap"].toInt(), 4);
    EXPECT_EQ(trace["track"].toString(), "Spa");
    EXPECT_EQ(trace["points"].toInt(), static_cast<int>(kTraceChartPoints));
    for (const char* channel : {"distance", "elapsed", "speed", "throttle", "brake", "gear", "rpm", "steering"}) {
        EXPECT_EQ(trace[channel].toArray().size(), static_cast<int>(kTraceChartPoints)) << channel;
    }
    EXPECT_DOUBLE_EQ(trace["distance"].toArray().last().toDouble(), 4000.0);

    const ApiAnswer csv = Ask("/api/trace.csv?lap=" + std::to_string(lapIds_[2]));
    ASSERT_EQ(csv.status, 200);
    EXPECT_EQ(csv.contentType, "text/csv; charset=utf-8");
    EXPECT_EQ(csv.fileName, "trace-lap-" + std::to_string(lapIds_[2]) + ".csv");
    const auto lines = CsvLines(csv.body);
    ASSERT_EQ(lines.size(), 2u + 2001u);
    EXPECT_EQ(lines[0], "distance,elapsed,speed,throttle,brake,gear,rpm,steering");
    EXPECT_EQ(lines[1], "m,s,km/h,fraction,fraction,,1/min,fraction");
    EXPECT_EQ(lines[2], "0,0,100,0,0,-1,4000,-1");

    const QJsonObject none = Parsed(Ask("/api/trace?lap=" + std::to_string(lapIds_[1])));
    EXPECT_EQ(none["points"].toInt(), 0) << "an incomplete lap has no trace";
    EXPECT_EQ(Ask("/api/trace?lap=999999").status, 404);
}

TEST_F(HistoryEndpointsTest, TheLapsDownloadHasNamesUnitsAndOneRowALap) {
    const ApiAnswer csv = Ask("/api/laps.csv?session=" + std::to_string(spa_));
    ASSERT_EQ(csv.status, 200);
    EXPECT_EQ(csv.fileName, "laps-session-" + std::to_string(spa_) + ".csv");
    const auto lines = CsvLines(csv.body);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0],
              "lap,time,delta,complete,in_lap,out_lap,garage,fuel_used,fuel_left,refuelled,"
              "tyre_temp_fl,tyre_temp_fr,tyre_temp_rl,tyre_temp_rr,"
              "tyre_pressure_fl,tyre_pressure_fr,tyre_pressure_rl,tyre_pressure_rr,"
              "tyre_wear_fl,tyre_wear_fr,tyre_wear_rl,tyre_wear_rr,"
              "brake_temp_fl,brake_temp_fr,brake_temp_rl,brake_temp_rr,top_speed");
    EXPECT_EQ(lines[1],
              ",s,s,0/1,0/1,0/1,0/1,l,l,l,°C,°C,°C,°C,kPa,kPa,kPa,kPa,fraction,fraction,fraction,fraction,"
              "°C,°C,°C,°C,km/h");
    EXPECT_EQ(lines[2],
              "1,101.5,2.25,1,0,0,0,2.75,57.5,1,80.5,81.5,82.5,83.5,170.25,171.25,172.25,173.25,"
              "0.875,0.812,0.75,0.688,400.5,410.5,420.5,430.5,287.5");
    EXPECT_EQ(lines[3].substr(0, 12), "2,80,,0,0,0,");  // incomplete: no delta
}

TEST_F(HistoryEndpointsTest, EveryRequestThatIsNotExactlyAnEndpointIsRefused) {
    const std::string lap = std::to_string(lapIds_[0]);
    const std::pair<std::string, int> cases[] = {
        {"/api/sessions", 400},                          // missing
        {"/api/sessions?", 400},
        {"/api/sessions?page=", 400},
        {"/api/sessions?page=-1", 400},                  // negative
        {"/api/sessions?page=abc", 400},                 // not digits
        {"/api/sessions?page=1.5", 400},
        {"/api/sessions?page=100001", 400},              // past the last page there may be
        {"/api/sessions?page=99999999999999999999", 400},  // huge
        {"/api/sessions?page=0&page=1", 400},            // repeated
        {"/api/sessions?page=0;DROP TABLE laps", 400},
        {"/api/sessions?page=%30", 400},
        {"/api/laps?lap=1", 400},                        // another endpoint's name
        {"/api/laps?session=1&session=1", 400},
        {"/api/laps?session=" + std::string(200, '9'), 400},  // overlong
        {"/api/trace?lap=../../../etc/passwd", 400},     // path traversal
        {"/api/trace?lap=" + lap + "&lap=" + lap, 400},
        {"/api/trace.csv?lap=-" + lap, 400},
        {"/api/trace?lap=9223372036854775808", 400},
        {"/api/../sessions?page=0", 404},
        {"/api/sessions/../laps?session=1", 404},
        {"/api/sessions.db", 404},
        {"/api/", 404},
    };
    for (const auto& [target, status] : cases) {
        SCOPED_TRACE(target);
        const ApiAnswer answer = Ask(target);
        EXPECT_EQ(answer.status, status);
        EXPECT_EQ(answer.contentType, "application/json; charset=utf-8");
        EXPECT_TRUE(Parsed(answer).contains("error"));
    }
    EXPECT_EQ(Ask("/api/sessions?page=0").status, 200) << "the refusals left the endpoints working";
}

TEST(HistoryEndpointsWithoutAFile, ListsAreEmptyAndNoLapIsFound) {
    testing::TempDir dir;
    for (const std::filesystem::path& file : {dir / "none yet.db", std::filesystem::path()}) {
        SCOPED_TRACE(file.string());
        HistoryEndpoints endpoints(file);
        const ApiAnswer sessions = endpoints.Answer("/api/sessions?page=0");
        ASSERT_EQ(sessions.status, 200);
        EXPECT_EQ(sessions.body, "{\"page\":0,\"pageSize\":20,\"total\":0,\"sessions\":[]}");
        const ApiAnswer laps = endpoints.Answer("/api/laps?session=1");
        ASSERT_EQ(laps.status, 200);
        EXPECT_TRUE(Parsed(laps)["laps"].toArray().isEmpty());
        EXPECT_TRUE(Parsed(laps)["session"].isNull());
        EXPECT_EQ(CsvLines(endpoints.Answer("/api/laps.csv?session=1").body).size(), 2u);  // names and units
        EXPECT_EQ(endpoints.Answer("/api/trace?lap=1").status, 404);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "none yet.db")) << "reading creates no file";
}

// The panel's writer creates the file after the server started: the next request finds it.
TEST(HistoryEndpointsWithoutAFile, AFileThatAppearsLaterIsRead) {
    testing::TempDir dir;
    const auto file = dir / "Telvane sessions.db";
    HistoryEndpoints endpoints(file);
    EXPECT_EQ(Parsed(endpoints.Answer("/api/sessions?page=0"))["total"].toInt(), 0);
    SessionDatabase(file).AddSession(SampleSession(7));
    EXPECT_EQ(Parsed(endpoints.Answer("/api/sessions?page=0"))["total"].toInt(), 1);
}

TEST(HistoryEndpointsWithoutAFile, AFileThatIsNoDatabaseGives503AndNoCrash) {
    testing::TempDir dir;
    const auto file = dir / "Telvane sessions.db";
    {
        std::ofstream junk(file, std::ios::binary);
        junk << std::string(8192, 'x');
    }
    HistoryEndpoints endpoints(file);
    for (const char* target : {"/api/sessions?page=0", "/api/laps?session=1", "/api/trace?lap=1"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(endpoints.Answer(target).status, 503);
    }
}

}  // namespace
}  // namespace telvane
