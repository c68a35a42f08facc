// Files the store must not or cannot write: each failure is reported once, recording
// stops, the panel's calls go on working, and the file keeps what it had.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "screen/history/SessionReader.h"
#include "screen/history/SessionSchema.h"
#include "screen/history/SessionStore.h"
#include "tests/history/SampleLaps.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

namespace telvane {
namespace {

using testing::SampleLap;
using testing::SampleSession;

constexpr unsigned kNobodyId = 65534;

struct Outcome {
    std::vector<StoreFailureReport> reports;
    StoreFailure failure = StoreFailure::None;
    SessionStoreCounts counts;
};

// A session of `laps` laps through a store on `file`, closed before returning.
Outcome Record(const std::filesystem::path& file, int laps, SessionDatabaseOptions database = {},
               int tracePoints = 50) {
    Outcome outcome;
    SessionStoreOptions options;
    options.path = file;
    options.queue = {.items = 1000, .traces = 1000};
    options.database = database;
    // The callback refers to outcome, which is declared before the store and so outlives it.
    options.onFailure = [&](const StoreFailureReport& report) { outcome.reports.push_back(report); };
    SessionStore store(options);
    store.BeginSession(SampleSession(1));
    for (int number = 1; number <= laps; ++number) store.AddLap(SampleLap(number, 90, true, tracePoints));
    store.Close();
    outcome.failure = store.failure();
    outcome.counts = store.counts();
    return outcome;
}

// A failed ASSERT leaves only this helper, and the calling test goes on. Laps sent after the
// failure are still accepted but count as unrecorded, so stored and unrecorded together must give
// the number sent.
void ExpectStoppedOnceWith(const Outcome& outcome, StoreFailure kind, int lapsSent) {
    ASSERT_EQ(outcome.reports.size(), 1u) << "reported once";
    EXPECT_EQ(outcome.reports[0].kind, kind) << StoreFailureName(outcome.reports[0].kind) << ": "
                                             << outcome.reports[0].detail;
    EXPECT_FALSE(outcome.reports[0].detail.empty());
    EXPECT_EQ(outcome.failure, kind);
    EXPECT_EQ(outcome.counts.lapsStored + outcome.counts.lapsUnrecorded, lapsSent);
}

class StoreFaultTest : public ::testing::Test {
protected:
    testing::TempDir dir_;
    std::filesystem::path file_ = dir_ / "Telvane sessions.db";
};

TEST_F(StoreFaultTest, GarbageBytesAreACorruptFileLeftUntouched) {
    const std::string garbage(8192, '\x5a');
    testing::StoreBytes(file_, garbage);
    ExpectStoppedOnceWith(Record(file_, 3), StoreFailure::Corrupt, 3);
    EXPECT_EQ(testing::StoredBytes(file_), garbage);
    // A leftover -wal file would show that SQLite had begun to write beside the garbage.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "Telvane sessions.db-wal"));
}

TEST_F(StoreFaultTest, AFileOfANewerVersionIsRefusedAndLeftUntouched) {
    {
        SqliteConnection newer(file_, SqliteConnection::Mode::ReadWriteCreate);
        newer.Execute("CREATE TABLE future (x); PRAGMA user_version = 99");
    }
    const std::string before = testing::StoredBytes(file_);
    const Outcome outcome = Record(file_, 2);
    ExpectStoppedOnceWith(outcome, StoreFailure::NewerSchema, 2);
    EXPECT_NE(outcome.reports.at(0).detail.find("99"), std::string::npos) << outcome.reports.at(0).detail;
    EXPECT_EQ(testing::StoredBytes(file_), before);
}

TEST_F(StoreFaultTest, AFileAnotherConnectionHoldsExclusivelyIsLocked) {
    {
        SqliteConnection older(file_, SqliteConnection::Mode::ReadWriteCreate);
        older.Execute("CREATE TABLE other (x)");
    }
    SqliteConnection holder(file_, SqliteConnection::Mode::ReadWriteCreate);
    // The exclusive transaction with its uncommitted row keeps other connections from reading as
    // well as writing, because this file is not in WAL mode.
    holder.Execute("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO other VALUES (1)");
    // The short busy timeout keeps the store from waiting long for a lock that is not released
    // until it has given up.
    ExpectStoppedOnceWith(Record(file_, 2, {.busyTimeoutMs = 50}), StoreFailure::Locked, 2);
    holder.Execute("COMMIT");
    SqliteStatement rows(holder, "SELECT count(*) FROM other");
    ASSERT_TRUE(rows.Step());
    EXPECT_EQ(rows.Int(0), 1);
}

TEST_F(StoreFaultTest, AFullDiskStopsRecordingAndKeepsTheLapsBefore) {
    // Room for the tables and a few laps with their traces (ten pages each), as on a
    // nearly full disk.
    const Outcome outcome = Record(file_, 40, {.pageCountLimit = 48}, 2500);
    // At ten pages a trace, 48 pages hold four at most, so the limit is reached long before lap
    // 40.
    ExpectStoppedOnceWith(outcome, StoreFailure::DiskFull, 40);
    ASSERT_GT(outcome.counts.lapsStored, 0);
    SessionReader reader(file_);
    const auto laps = reader.Laps(reader.Sessions(0, 1).at(0).id);
    // The count must match the rows in the file. With numbers running from 1 and each trace whole,
    // this shows that the lap whose write failed was neither counted nor left behind in part.
    ASSERT_EQ(static_cast<std::int64_t>(laps.size()), outcome.counts.lapsStored);
    for (std::size_t i = 0; i < laps.size(); ++i) {
        EXPECT_EQ(laps[i].lap.Number, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(reader.Trace(laps[i].id), testing::SampleTrace(2500));
    }
}

// The system's permissions do not stop root, so a test run as root writes through an
// unprivileged child; the child's exit status is the failure kind, 100 + its count of
// reports when that is not one.
TEST_F(StoreFaultTest, AFileThatMayNotBeWrittenIsReadOnlyAndLeftUntouched) {
    // Leaves a good file with two laps, so that the later refusal comes from the permissions
    // alone.
    ASSERT_EQ(Record(file_, 2).failure, StoreFailure::None);
    ::chmod(file_.c_str(), 0444);
    ::chmod(dir_.path().c_str(), 0555);
    // The folder was made read-only too, since SQLite in WAL mode creates its -wal and -shm files
    // beside the database.
    const std::string before = testing::StoredBytes(file_);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child ends with _exit(), so it runs no destructors or exit handlers copied from the
    // parent, dir_'s among them, and hands its result back as the exit status.
    if (child == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group. Status 99 means that the ids could not be changed.
        if (::geteuid() == 0 && (::setgid(kNobodyId) != 0 || ::setuid(kNobodyId) != 0)) ::_exit(99);
        const Outcome outcome = Record(file_, 2);
        if (outcome.reports.size() != 1 || outcome.counts.lapsUnrecorded != 2)
            ::_exit(100 + static_cast<int>(outcome.reports.size()));
        ::_exit(static_cast<int>(outcome.failure));
    }
    int status = 0;
    // Waiting comes before the folder's permissions are restored, so the child meets the read-only
    // folder for as long as it runs.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(dir_.path().c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(StoreFailure::ReadOnly));
    EXPECT_EQ(testing::StoredBytes(file_), before);
    SessionReader reader(file_);
    EXPECT_EQ(reader.Laps(reader.Sessions(0, 1).at(0).id).size(), 2u);
}

// An extended code carries its primary code in the low eight bits: 261 is 256 + 5, so busy, and
// 1032 is 4 × 256 + 8, so read-only. Both must give the kind of their primary code.
TEST(StoreFailureKinds, SqliteCodesMapToTheKindsTheUserIsShown) {
    struct Case {
        int code;
        StoreFailure kind;
    };
    // Primary and extended codes (SQLite's numbers, as its documentation lists them).
    const Case cases[] = {
        {5, StoreFailure::Locked},         // SQLITE_BUSY
        {261, StoreFailure::Locked},       // SQLITE_BUSY_RECOVERY
        {6, StoreFailure::Locked},         // SQLITE_LOCKED
        {8, StoreFailure::ReadOnly},       // SQLITE_READONLY
        {1032, StoreFailure::ReadOnly},    // SQLITE_READONLY_DBMOVED
        {3, StoreFailure::ReadOnly},       // SQLITE_PERM
        {11, StoreFailure::Corrupt},       // SQLITE_CORRUPT
        {26, StoreFailure::Corrupt},       // SQLITE_NOTADB
        {13, StoreFailure::DiskFull},      // SQLITE_FULL
        {10, StoreFailure::Unavailable},   // SQLITE_IOERR
        {14, StoreFailure::Unavailable},   // SQLITE_CANTOPEN
        {1, StoreFailure::Unavailable},    // SQLITE_ERROR
    };
    for (const Case& c : cases) EXPECT_EQ(StoreFailureOfSqliteCode(c.code), c.kind) << "code " << c.code;
}

}  // namespace
}  // namespace telvane
