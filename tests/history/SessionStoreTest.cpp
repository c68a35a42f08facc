// Sessions and laps through the writer thread into a real file, and back through the
// read-only queries.
#include "screen/history/SessionStore.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "screen/history/SessionReader.h"
#include "screen/history/SessionSchema.h"
#include "tests/history/SampleLaps.h"
#include "tests/support/TempDir.h"

namespace telvane {
namespace {

using testing::SampleLap;
using testing::SampleSession;

// Gives each test a database path in its own temporary folder and collects the store's failure
// reports. Tests read failures_ only once their stores are closed or destroyed, since nothing here
// guards the vector against another thread.
class SessionStoreTest : public ::testing::Test {
protected:
    SessionStoreOptions Options() {
        SessionStoreOptions options;
        options.path = file_;
        // Room for all a test writes at once, so no test depends on the writer's pace.
        options.queue = {.items = 1000, .traces = 1000};
        options.onFailure = [this](const StoreFailureReport& report) { failures_.push_back(report); };
        return options;
    }

    testing::TempDir dir_;
    std::filesystem::path file_ = dir_ / "Telvane sessions.db";
    std::vector<StoreFailureReport> failures_;
};

// Laps() and Lap() tell of a trace only through hasTrace, so the record expected from them is the
// written one with its trace cleared. The lap is taken by value, which leaves the caller's
// untouched.
LapRecord WithoutTrace(LapRecord lap) {
    lap.Trace.clear();
    return lap;
}

TEST_F(SessionStoreTest, WhatIsWrittenReadsBackFieldForField) {
    {
        SessionStore store(Options());
        store.BeginSession(SampleSession(1000));
        store.AddLap(SampleLap(1, 95.25));
        store.AddLap(SampleLap(2, 91.5, false));  // incomplete: no trace
        store.BeginSession(SampleSession(2000, "Spa", "Élan 2.0"));
        store.AddLap(SampleLap(1, 140.75));
        // Laps are written on another thread, so the counts are final only after Close() has
        // returned.
        store.Close();
        EXPECT_EQ(store.counts().lapsStored, 3);
        EXPECT_EQ(store.failure(), StoreFailure::None);
    }
    ASSERT_TRUE(failures_.empty());

    SessionReader reader(file_);
    const std::vector<StoredSession> sessions = reader.Sessions(0, 10);
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0].info, SampleSession(2000, "Spa", "Élan 2.0"));  // newest first
    EXPECT_EQ(sessions[1].info, SampleSession(1000));

    const std::vector<StoredLap> laps = reader.Laps(sessions[1].id);
    ASSERT_EQ(laps.size(), 2u);
    EXPECT_EQ(laps[0].lap, WithoutTrace(SampleLap(1, 95.25)));
    EXPECT_TRUE(laps[0].hasTrace);
    EXPECT_EQ(laps[1].lap, SampleLap(2, 91.5, false));
    EXPECT_FALSE(laps[1].hasTrace);
    // The expected trace comes from a sample lap with the default time instead of 95.25, so this
    // relies on the sample trace not varying with lap time.
    EXPECT_EQ(reader.Trace(laps[0].id), SampleLap(1).Trace);
    EXPECT_EQ(reader.Trace(laps[1].id), std::nullopt);
}

TEST_F(SessionStoreTest, AnotherRunAddsToTheSameFile) {
    for (int run = 1; run <= 2; ++run) {
        // No Close() here: the store's destructor, at the end of each turn, has to finish the
        // writing before the next store opens the file.
        SessionStore store(Options());
        store.BeginSession(SampleSession(run));
        store.AddLap(SampleLap(1));
    }
    SessionReader reader(file_);
    EXPECT_EQ(reader.Sessions(0, 10).size(), 2u);
    EXPECT_TRUE(failures_.empty());
}

TEST_F(SessionStoreTest, TheFileIsInWalModeAtTheCurrentVersion) {
    // Nothing is recorded, so opening and closing alone must create the file and set its version.
    SessionStore(Options()).Close();
    SessionReader reader(file_);
    EXPECT_EQ(StoredSchemaVersion(reader.connection()), CurrentSchemaVersion());
    SqliteStatement mode(reader.connection(), "PRAGMA journal_mode");
    ASSERT_TRUE(mode.Step());
    EXPECT_EQ(mode.Text(0), "wal");
}

TEST_F(SessionStoreTest, SessionsComeNewestFirstInPages) {
    {
        SessionStore store(Options());
        // Begun out of order, so that listing by order of writing would give another result than
        // listing by start time.
        for (int started : {3, 1, 5, 2, 4}) store.BeginSession(SampleSession(started));
    }
    SessionReader reader(file_);
    std::vector<std::int64_t> seen;
    // Pages at offsets 0, 2 and 4 give 5 4, then 3 2, then a short last page with 1.
    for (int offset = 0; offset < 6; offset += 2)
        for (const StoredSession& session : reader.Sessions(offset, 2)) seen.push_back(session.info.StartedUnixMs);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{5, 4, 3, 2, 1}));
}

// Of the laps below, 101, 99.5, 100 and 103 are the complete ones by this car at Spa. The quicker
// 80, 70 and 60 are incomplete, by another car and at another track, so leaving out any one
// condition would change the best lap.
TEST_F(SessionStoreTest, BestAndLastLapsCountOnlyCompleteLapsOfThatCarOnThatTrack) {
    {
        SessionStore store(Options());
        store.BeginSession(SampleSession(1, "Spa", "Élan 2.0"));
        store.AddLap(SampleLap(1, 101));
        store.AddLap(SampleLap(2, 99.5));  // the best
        store.AddLap(SampleLap(3, 80, false));  // quicker, but incomplete
        store.BeginSession(SampleSession(2, "Spa", "Other car"));
        store.AddLap(SampleLap(1, 70));
        store.BeginSession(SampleSession(3, "Monza", "Élan 2.0"));
        store.AddLap(SampleLap(1, 60));
        store.BeginSession(SampleSession(4, "Spa", "Élan 2.0"));
        store.AddLap(SampleLap(1, 100));
        store.AddLap(SampleLap(2, 102, false));
        store.AddLap(SampleLap(3, 103));
    }
    SessionReader reader(file_);
    const auto best = reader.BestLap("Spa", "Élan 2.0");
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->lap, SampleLap(2, 99.5));  // with its trace
    EXPECT_FALSE(reader.BestLap("Spa", "Nobody's car").has_value());

    std::vector<double> times;
    // Newest first and across sessions: 103 and 100 come from the last session, 99.5 from the
    // first. The incomplete 102 is skipped without using up one of the three places.
    for (const StoredLap& lap : reader.LastCompleteLaps("Spa", "Élan 2.0", 3)) times.push_back(lap.lap.LapTime);
    EXPECT_EQ(times, (std::vector<double>{103, 100, 99.5}));
}

// What the history pages ask by id: a session, its totals, a bounded run of its laps,
// one lap; an id the file does not hold gives nothing rather than another row.
TEST_F(SessionStoreTest, ASessionItsTotalsAndALapReadBackById) {
    {
        SessionStore store(Options());
        store.BeginSession(SampleSession(1, "Spa", "Élan 2.0"));
        store.AddLap(SampleLap(1, 101));
        store.AddLap(SampleLap(2, 80, false));  // quicker, but incomplete
        store.AddLap(SampleLap(3, 99.5));
        store.BeginSession(SampleSession(2, "Monza"));
    }
    SessionReader reader(file_);
    EXPECT_EQ(reader.SessionCount(), 2);
    const auto sessions = reader.Sessions(0, 2);
    ASSERT_EQ(sessions.size(), 2u);
    const std::int64_t spa = sessions[1].id, monza = sessions[0].id;

    ASSERT_TRUE(reader.Session(spa).has_value());
    EXPECT_EQ(reader.Session(spa)->info, SampleSession(1, "Spa", "Élan 2.0"));
    // With positive ids the sum plus one is greater than either, so it cannot be the id of a
    // stored session.
    EXPECT_FALSE(reader.Session(spa + monza + 1).has_value());

    const SessionTotals totals = reader.Totals(spa);
    EXPECT_EQ(totals.laps, 3);
    // The incomplete 80 counts towards the three laps but not towards the best time. For a session
    // without laps the best time is absent rather than 0.
    EXPECT_EQ(totals.bestLapTime, 99.5);
    EXPECT_EQ(reader.Totals(monza).laps, 0);
    EXPECT_FALSE(reader.Totals(monza).bestLapTime.has_value());

    const auto firstTwo = reader.Laps(spa, 2);
    ASSERT_EQ(firstTwo.size(), 2u);
    EXPECT_EQ(firstTwo[1].lap.Number, 2);
    EXPECT_EQ(reader.Laps(spa).size(), 3u);

    const auto lap = reader.Lap(firstTwo[0].id);
    ASSERT_TRUE(lap.has_value());
    EXPECT_EQ(lap->sessionId, spa);
    EXPECT_EQ(lap->lap, WithoutTrace(SampleLap(1, 101)));
    EXPECT_TRUE(lap->hasTrace);
    EXPECT_FALSE(reader.Lap(firstTwo[0].id + 100).has_value());
}

TEST_F(SessionStoreTest, ALapBeforeAnySessionIsGivenUpAndCounted) {
    SessionStore store(Options());
    store.AddLap(SampleLap(1));
    store.Close();
    EXPECT_EQ(store.counts().lapsStored, 0);
    EXPECT_EQ(store.counts().dropped.laps, 1);
}

TEST_F(SessionStoreTest, ThePanelsCommitsAreSeenByTheLapStoredCallback) {
    std::vector<std::int32_t> stored;
    SessionStoreOptions options = Options();
    options.onLapStored = [&](std::int32_t number) { stored.push_back(number); };
    SessionStore store(options);
    store.BeginSession(SampleSession(1));
    for (int number = 1; number <= 3; ++number) store.AddLap(SampleLap(number));
    store.Close();
    EXPECT_EQ(stored, (std::vector<std::int32_t>{1, 2, 3}));
}

// A cap of a few dozen pages: each lap's trace (2,500 points, 40 kB) is a good part of it.
TEST_F(SessionStoreTest, TheSizeCapTakesTheOldestTracesFirstThenTheOldestLaps) {
    // A trace point takes 16 bytes, so a trace is about 40,000 bytes and 262,144 bytes hold six at
    // most. The 30 traces written below come to about 1.2 MB, far past the cap.
    constexpr std::int64_t kCap = 256 * 1024;
    SessionStoreOptions options = Options();
    options.sizeCapBytes = kCap;
    {
        SessionStore store(options);
        for (int session = 1; session <= 3; ++session) {
            store.BeginSession(SampleSession(session));
            for (int number = 1; number <= 10; ++number) store.AddLap(SampleLap(number, 90, true, 2500));
        }
        store.Close();
        EXPECT_EQ(store.counts().lapsStored, 30);
    }
    SessionReader reader(file_);
    const auto sessions = reader.Sessions(0, 10);
    ASSERT_EQ(sessions.size(), 3u);
    std::vector<StoredLap> laps;  // in the order written
    for (auto it = sessions.rbegin(); it != sessions.rend(); ++it)
        for (StoredLap& lap : reader.Laps(it->id)) laps.push_back(lap);
    EXPECT_EQ(laps.size(), 30u);  // traces alone made room
    std::size_t firstWithTrace = 0;
    while (firstWithTrace < laps.size() && !laps[firstWithTrace].hasTrace) ++firstWithTrace;
    EXPECT_GT(firstWithTrace, 0u);
    // Each lap after the first surviving trace must still have its own, which shows that traces
    // were taken strictly from the oldest end.
    for (std::size_t i = firstWithTrace; i < laps.size(); ++i) EXPECT_TRUE(laps[i].hasTrace) << "lap " << i;
    EXPECT_TRUE(laps.back().hasTrace);

    // Deleted rows leave free pages inside the file, so the cap is checked against the pages in
    // use rather than the file's length.
    SqliteStatement used(reader.connection(),
                         "SELECT (page_count - freelist_count) * page_size FROM pragma_page_count, "
                         "pragma_freelist_count, pragma_page_size");
    ASSERT_TRUE(used.Step());
    EXPECT_LE(used.Int(0), kCap);
}

// As when the driver lowers the cap in the strategy settings: the laps already written
// keep their traces until the next lap is written, which brings the file under the new cap.
TEST_F(SessionStoreTest, ACapLoweredWhileItRunsHoldsFromTheNextLapWritten) {
    // Declared before the store, so these outlive it; its callback changes the count on another
    // thread while the test waits, hence the lock.
    std::mutex mutex;
    std::condition_variable written;
    int stored = 0;
    SessionStoreOptions options = Options();
    options.onLapStored = [&](std::int32_t) {
        std::lock_guard lock(mutex);
        ++stored;
        written.notify_all();
    };
    SessionStore store(options);
    store.BeginSession(SampleSession(1));
    for (int number = 1; number <= 20; ++number) store.AddLap(SampleLap(number, 90, true, 2500));
    {
        std::unique_lock lock(mutex);
        // All 20 laps must be stored before the cap changes, or laps still queued would be written
        // under the new one. Close() cannot serve here, as the store has to take another lap.
        ASSERT_TRUE(written.wait_for(lock, std::chrono::seconds(60), [&] { return stored == 20; }));
    }
    // Opens a fresh reader on each call, the first time while the store is still running; in WAL
    // mode a reader does not block the writer.
    const auto tracesKept = [this] {
        SessionReader reader(file_);
        int withTrace = 0;
        for (const StoredLap& lap : reader.Laps(reader.Sessions(0, 1).at(0).id)) withTrace += lap.hasTrace;
        return withTrace;
    };
    EXPECT_EQ(tracesKept(), 20) << "under the first cap";

    store.SetSizeCap(256 * 1024);
    store.AddLap(SampleLap(21, 90, true, 2500));
    store.Close();
    EXPECT_EQ(store.counts().lapsStored, 21);
    const int kept = tracesKept();
    // The 21 traces need about 840 kB, so six at most fit under 256 KiB, while at least one has to
    // remain.
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 21);
}

TEST_F(SessionStoreTest, UnderACapTooSmallForTheirLapsTheOldestLapsGoToo) {
    SessionStoreOptions options = Options();
    options.sizeCapBytes = 48 * 1024;
    {
        SessionStore store(options);
        store.BeginSession(SampleSession(1));
        // Incomplete laps carry no trace, so only removing whole laps can bring the file under the
        // cap.
        for (int number = 1; number <= 400; ++number) store.AddLap(SampleLap(number, 90, false));
    }
    SessionReader reader(file_);
    const auto laps = reader.Laps(reader.Sessions(0, 1).at(0).id);
    ASSERT_FALSE(laps.empty());
    EXPECT_LT(laps.size(), 400u);
    EXPECT_EQ(laps.back().lap.Number, 400);  // the newest stay
    // Numbers without a gap up to 400 show that laps went from the oldest end alone.
    for (std::size_t i = 1; i < laps.size(); ++i) EXPECT_EQ(laps[i].lap.Number, laps[i - 1].lap.Number + 1);
}

}  // namespace
}  // namespace telvane
