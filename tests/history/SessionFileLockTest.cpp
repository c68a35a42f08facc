// One writer at a time: two stores on one session file, as two copies of the panel would
// have. The first records; the second says once that the file is in use, records nothing,
// and takes the file over at the first session it begins after the first has closed. The
// lock itself, as the store's platform layer takes it.
#include "screen/history/SessionFileLock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "screen/history/SessionReader.h"
#include "screen/history/SessionStore.h"
#include "tests/history/SampleLaps.h"
#include "tests/support/TempDir.h"

namespace telvane {
namespace {

using testing::SampleLap;
using testing::SampleSession;

// What a store's writer thread told, to wait on from the test's thread.
class Told {
public:
    void Failure(const StoreFailureReport& report) {
        std::lock_guard lock(mutex_);
        failures_.push_back(report);
        changed_.notify_all();
    }
    void LapStored() {
        std::lock_guard lock(mutex_);
        ++lapsStored_;
        changed_.notify_all();
    }
    // The bound only keeps a broken store from hanging the test.
    bool WaitForFailures(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return failures_.size() >= count; });
    }
    bool WaitForLaps(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return lapsStored_ >= count; });
    }
    std::vector<StoreFailureReport> failures() const {
        std::lock_guard lock(mutex_);
        return failures_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<StoreFailureReport> failures_;
    int lapsStored_ = 0;
};

// For what only the store's counts show; the bound only keeps a broken store from hanging the test.
template <class Condition>
bool Eventually(Condition condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class SessionFileLockTest : public ::testing::Test {
protected:
    SessionStoreOptions Options(Told& told) {
        SessionStoreOptions options;
        options.path = file_;
        options.queue = {.items = 1000, .traces = 1000};
        options.onFailure = [&told](const StoreFailureReport& report) { told.Failure(report); };
        options.onLapStored = [&told](std::int32_t) { told.LapStored(); };
        return options;
    }

    // Each session's start time with the numbers of its laps, oldest first.
    std::vector<std::pair<std::int64_t, std::vector<std::int32_t>>> Stored() {
        SessionReader reader(file_);
        std::vector<std::pair<std::int64_t, std::vector<std::int32_t>>> stored;
        for (const StoredSession& session : reader.Sessions(0, 100)) {
            std::vector<std::int32_t> numbers;
            for (const StoredLap& lap : reader.Laps(session.id)) numbers.push_back(lap.lap.Number);
            stored.insert(stored.begin(), {session.info.StartedUnixMs, numbers});
        }
        return stored;
    }

    testing::TempDir dir_;
    std::filesystem::path file_ = dir_ / "Telvane sessions.db";
};

TEST_F(SessionFileLockTest, TheSecondStoreIsToldOnceRecordsNothingAndTakesOverAtItsNextSession) {
    Told firstTold, secondTold;
    auto first = std::make_unique<SessionStore>(Options(firstTold));
    first->BeginSession(SampleSession(1000));
    first->AddLap(SampleLap(1));
    ASSERT_TRUE(firstTold.WaitForLaps(1));  // the first holds the file

    SessionStore second(Options(secondTold));
    second.BeginSession(SampleSession(1010));  // the same session, seen by the second copy
    ASSERT_TRUE(secondTold.WaitForFailures(1));
    EXPECT_EQ(second.failure(), StoreFailure::InUse);
    EXPECT_EQ(second.failureReport().kind, StoreFailure::InUse);
    EXPECT_NE(second.failureReport().detail.find(".lock"), std::string::npos) << second.failureReport().detail;
    second.AddLap(SampleLap(1));
    second.AddLap(SampleLap(2));
    // Still in use: the next session tries again, and says nothing more.
    second.BeginSession(SampleSession(1020));
    second.AddLap(SampleLap(1));
    ASSERT_TRUE(Eventually([&] { return second.counts().lapsUnrecorded == 3; }));
    first->AddLap(SampleLap(2));
    first->Close();
    EXPECT_EQ(first->failure(), StoreFailure::None);
    EXPECT_TRUE(firstTold.failures().empty());
    first.reset();

    // The first has ended: the second's next session is its own, recorded whole.
    second.AddLap(SampleLap(2));  // the lap of a session begun while the file was in use
    second.BeginSession(SampleSession(2000));
    second.AddLap(SampleLap(1));
    second.AddLap(SampleLap(2));
    second.Close();
    EXPECT_EQ(secondTold.failures().size(), 1u);
    EXPECT_EQ(second.failure(), StoreFailure::None);
    EXPECT_EQ(second.counts().lapsStored, 2);
    EXPECT_EQ(second.counts().lapsUnrecorded, 4);

    using Sessions = std::vector<std::pair<std::int64_t, std::vector<std::int32_t>>>;
    EXPECT_EQ(Stored(), (Sessions{{1000, {1, 2}}, {2000, {1, 2}}}));
}

TEST_F(SessionFileLockTest, TheLockExcludesASecondHolderUntilTheFirstLetsGo) {
    std::optional<SessionFileLock> first(std::in_place, file_);
    try {
        SessionFileLock second(file_);
        ADD_FAILURE() << "two holders of one file's lock";
    } catch (const StoreFailed& error) {
        EXPECT_EQ(error.kind(), StoreFailure::InUse) << error.what();
    }
    // Another file's lock is another lock.
    EXPECT_NO_THROW(SessionFileLock(dir_ / "other.db"));
    first.reset();
    EXPECT_NO_THROW(SessionFileLock{file_});
    EXPECT_TRUE(std::filesystem::exists(SessionLockFilePath(file_)));
    EXPECT_EQ(SessionLockFilePath(file_).filename(), "Telvane sessions.db.lock");
}

TEST_F(SessionFileLockTest, ALockFileThatCannotBeMadeStopsTheStoreBeforeTheFileIsOpened) {
    Told told;
    SessionStoreOptions options = Options(told);
    options.path = dir_ / "no such folder" / "Telvane sessions.db";
    SessionStore store(options);
    store.BeginSession(SampleSession(1000));
    store.AddLap(SampleLap(1));
    store.Close();
    ASSERT_EQ(told.failures().size(), 1u);
    EXPECT_EQ(told.failures()[0].kind, StoreFailure::Unavailable) << told.failures()[0].detail;
    EXPECT_EQ(store.counts().lapsUnrecorded, 1);
}

}  // namespace
}  // namespace telvane
