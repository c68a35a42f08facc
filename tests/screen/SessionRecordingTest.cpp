// The session memory in the whole program: a panel that reads the record keeps its laps
// in the session file beside its settings, a relay client keeps none, a file the store
// cannot use is told once in the notice while the panel runs on, a file another copy of
// the panel writes is taken over once that copy has ended, and the strategy window shows
// the figures of the laps driven.
#include <QLabel>

#include <optional>

#include "screen/history/SessionFileLock.h"
#include "screen/history/SessionReader.h"
#include "screen/ui/ConnectionNotices.h"
#include "screen/ui/StrategyWindow.h"
#include "tests/support/AppFixture.h"
#include "tests/support/WaitFor.h"

namespace telvane::testing {
namespace {

class SessionRecording : public LapsFixture {
protected:
    std::filesystem::path sessionFile() const { return settingsPath.parent_path() / "Telvane sessions.db"; }
};

TEST_F(SessionRecording, ALocalPanelKeepsEveryLapInTheFileBesideItsSettings) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(app->session().recording());
    for (int i = 0; i < 3; ++i) Drive(4, 50.3f - 0.1f * static_cast<float>(i));  // joined mid-lap
    DriveLap(5, 50.0f, 3.0f);
    DriveLap(6, 47.0f, 2.0f);
    Drive(7, 45.0f);
    app.reset();  // the store writes what is queued as the program ends

    SessionReader reader(sessionFile());
    const std::vector<StoredSession> sessions = reader.Sessions(0, 10);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].info.TrackName, "Monza");
    EXPECT_EQ(sessions[0].info.VehicleName, "Formula Renault");
    const std::vector<StoredLap> laps = reader.Laps(sessions[0].id);
    ASSERT_EQ(laps.size(), 3u);
    EXPECT_FALSE(laps[0].lap.Complete);
    EXPECT_TRUE(laps[1].lap.Complete);
    EXPECT_TRUE(laps[2].lap.Complete);
    EXPECT_NEAR(laps[1].lap.FuelUsed, 3.0f, 0.01f);
    EXPECT_NEAR(laps[2].lap.FuelUsed, 2.0f, 0.01f);
    EXPECT_TRUE(laps[1].hasTrace);
}

TEST_F(SessionRecording, ARelayClientKeepsNoFileAndNoConnectionStartsOne) {
    StoreSettings("[Opcions]\nTipusConexio=2\nIP=127.000.000.001\nPort=1\n");
    ASSERT_TRUE(Start());
    app->Timer1_Tick();
    EXPECT_FALSE(app->session().recording());
    EXPECT_FALSE(std::filesystem::exists(sessionFile()));

    Click(MenuItem::Cap);
    EXPECT_TRUE(app->session().recording());
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(sessionFile()); }));
}

TEST_F(SessionRecording, AFileItCannotUseIsToldOnceAndThePanelRunsOnWithoutRecording) {
    const std::string garbage(4096, 'x');
    StoreBytes(sessionFile(), garbage);
    ASSERT_TRUE(Start());
    const std::string told = NoticeText(app->texts(), &LanguageTexts::MsgStoreStopped, app->texts().MsgStoreCorrupt);
    int ticks = 0;
    ASSERT_TRUE(WaitFor([&] {
        Drive(4, 50.0f - 0.01f * static_cast<float>(++ticks));
        return Text(Ctl::ConnectionNotice) == told;
    })) << Text(Ctl::ConnectionNotice);
    EXPECT_FALSE(app->mainWindow().connectionNotice()->isHidden());

    // It stands for ten seconds and does not come back; the laps go on being counted.
    clock.now += 10000;
    DriveLap(5, 49.0f, 3.0f);
    EXPECT_NE(Text(Ctl::ConnectionNotice), told);
    DriveLap(6, 46.0f, 3.0f);
    Drive(7, 43.0f);
    EXPECT_NE(Text(Ctl::ConnectionNotice), told);
    EXPECT_EQ(Text(Ctl::Label34), "3.00L");
    EXPECT_EQ(DebugLine(), "") << "no error reported";
    app.reset();
    EXPECT_EQ(StoredBytes(sessionFile()), garbage);
}

TEST_F(SessionRecording, AFileAnotherCopyWritesIsToldAndTakenOverAtTheFirstSessionAfterItHasEnded) {
    tickMs = 1;  // the notice stands for ten thousand ticks: it goes for the take-over, not the time
    std::optional<SessionFileLock> otherCopy(std::in_place, sessionFile());
    ASSERT_TRUE(Start());
    const std::string told = NoticeText(app->texts(), &LanguageTexts::MsgStoreStopped, app->texts().MsgStoreInUse);
    int ticks = 0;
    ASSERT_TRUE(WaitFor([&] {
        Drive(4, 50.0f - 0.01f * static_cast<float>(++ticks));
        return Text(Ctl::ConnectionNotice) == told;
    })) << Text(Ctl::ConnectionNotice);
    DriveLap(5, 49.0f, 3.0f);
    otherCopy.reset();  // the other copy ends in the middle of this session
    DriveLap(6, 46.0f, 3.0f);
    EXPECT_EQ(Text(Ctl::ConnectionNotice), told);
    EXPECT_EQ(app->session().storeFailure().kind, StoreFailure::InUse);

    // The simulator restarts the session: this copy records from there on.
    ASSERT_TRUE(WaitFor([&] {
        Drive(1, 60.0f);
        return app->session().storeFailure().kind == StoreFailure::None;
    }));
    Drive(1, 60.0f);
    EXPECT_NE(Text(Ctl::ConnectionNotice), told);
    DriveLap(2, 59.0f, 3.0f);
    Drive(3, 56.0f);
    app.reset();

    SessionReader reader(sessionFile());
    const std::vector<StoredSession> sessions = reader.Sessions(0, 10);
    ASSERT_EQ(sessions.size(), 1u) << "the session begun while the file was in use is not in it";
    const std::vector<StoredLap> laps = reader.Laps(sessions[0].id);
    ASSERT_EQ(laps.size(), 2u) << "the laps after the restart";
    EXPECT_FALSE(laps[0].lap.Complete);
    EXPECT_NEAR(laps[1].lap.FuelUsed, 3.0f, 0.01f);
}

TEST_F(SessionRecording, TheStrategyWindowShowsTheLapsFiguresAndTheDelta) {
    ASSERT_TRUE(Start());
    Click(MenuItem::Estrategia);
    StrategyWindow* window = app->strategyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), app->texts().MenuStrategy);
    EXPECT_EQ(window->value(0)->text(), "-") << "no lap yet";

    Drive(4, 50.3f);  // joined mid-lap
    DriveLap(5, 50.0f, 3.0f);
    DriveLap(6, 47.0f, 2.0f);
    for (int i = 0; i < 5; ++i) Drive(7, 45.0f - 0.2f * static_cast<float>(i));
    EXPECT_EQ(window->caption(0)->text().toStdString(), app->texts().LabelFuelPerLap);
    EXPECT_EQ(window->value(0)->text(), "2.50L") << "laps 5 and 6";
    // 44.2 L at 2.5 L a lap, one lap kept back; ten laps and the margin, half a lap driven.
    EXPECT_EQ(window->value(1)->text(), "16.7");
    EXPECT_EQ(window->value(2)->text(), "0.00L");
    // Lap 7 at lap 6's pace: level with the session's best.
    ASSERT_TRUE(app->StrategyNow().deltaSeconds.has_value());
    EXPECT_NEAR(*app->StrategyNow().deltaSeconds, 0.0, 0.05);
    EXPECT_EQ(window->value(3)->text(), QString::fromStdString(app->StrategyNow().delta.value));

    Click(MenuItem::Imperial);
    Drive(7, 44.0f);
    EXPECT_EQ(window->value(0)->text(), "0.66G");
}

}  // namespace
}  // namespace telvane
