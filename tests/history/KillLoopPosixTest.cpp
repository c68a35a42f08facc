// A panel killed in the middle of writing: twenty times a writer process is started on
// the same file and ends by SIGKILL at a random moment. After each kill the file opens,
// passes SQLite's integrity check and holds every lap the writer had said was committed.
// A killed writer also lets go of the file's lock: a store that had found the file in use
// takes it over at its next session.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "screen/history/SessionDatabase.h"
#include "screen/history/SessionReader.h"
#include "screen/history/SessionStore.h"
#include "tests/history/SampleLaps.h"
#include "tests/support/TempDir.h"

namespace telvane {
namespace {

const std::string kWriter = std::string(TELVANE_BIN_DIR) + "/telvane_history_kill_writer";

// The writer with its output on a pipe; killed and waited for when the object goes.
class Writer {
public:
    Writer(const std::filesystem::path& file, int sessionStart) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            const std::string start = std::to_string(sessionStart);
            ::execl(kWriter.c_str(), kWriter.c_str(), file.c_str(), start.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~Writer() {
        Kill();
        if (out_ >= 0) ::close(out_);
    }

    // Reads the numbers the writer printed until `laps` of them came, or, with laps 0, to
    // the end of its output. False when it printed nothing for a generous while.
    bool Read(std::size_t laps) {
        while (laps == 0 || committed.size() < laps) {
            pollfd ready{out_, POLLIN, 0};
            if (::poll(&ready, 1, 20000) != 1) return false;
            char buffer[256];
            const ssize_t got = ::read(out_, buffer, sizeof buffer);
            if (got <= 0) return laps == 0;
            for (ssize_t i = 0; i < got; ++i) {
                if (buffer[i] == '\n') {
                    committed.insert(std::stoi(line_));
                    line_.clear();
                } else {
                    line_ += buffer[i];
                }
            }
        }
        return true;
    }

    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    std::set<int> committed;

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string line_;  // a number not yet ended by its newline: not counted
};

TEST(KillLoop, AKilledWriterLeavesAFileThatOpensCleanWithEveryCommittedLap) {
    testing::TempDir dir;
    const std::filesystem::path file = dir / "Telvane sessions.db";
    std::mt19937 random(std::random_device{}());
    for (int run = 1; run <= 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Writer writer(file, run);
        ASSERT_TRUE(writer.Read(std::uniform_int_distribution<std::size_t>(1, 8)(random)));
        // Somewhere in the next lap's transaction, or between two.
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
        writer.Kill();
        ASSERT_TRUE(writer.Read(0));  // numbers printed before the kill, still in the pipe

        // Opens as the panel opens it, then as the queries do.
        ASSERT_NO_THROW(SessionDatabase{file});
        SessionReader reader(file);
        SqliteStatement check(reader.connection(), "PRAGMA integrity_check");
        ASSERT_TRUE(check.Step());
        ASSERT_EQ(check.Text(0), "ok");
        const auto sessions = reader.Sessions(0, 1);
        ASSERT_EQ(sessions.size(), 1u);
        ASSERT_EQ(sessions[0].info.StartedUnixMs, run);
        std::set<int> stored;
        for (const StoredLap& lap : reader.Laps(sessions[0].id)) stored.insert(lap.lap.Number);
        for (int number : writer.committed) EXPECT_TRUE(stored.count(number)) << "lap " << number << " lost";
    }
}

TEST(KillLoop, AKilledWriterLetsGoOfTheFileForTheStoreThatFoundItInUse) {
    testing::TempDir dir;
    const std::filesystem::path file = dir / "Telvane sessions.db";
    Writer writer(file, 1);
    ASSERT_TRUE(writer.Read(1));  // it holds the file

    std::vector<StoreFailure> told;  // written on the store's thread, read once it has closed
    SessionStoreOptions options;
    options.path = file;
    options.onFailure = [&](const StoreFailureReport& report) { told.push_back(report.kind); };
    SessionStore store(options);
    store.BeginSession(testing::SampleSession(2));
    store.AddLap(testing::SampleLap(1));
    // The bound only keeps a broken store from hanging the test.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (store.counts().lapsUnrecorded == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(store.failure(), StoreFailure::InUse);

    writer.Kill();
    store.BeginSession(testing::SampleSession(3));
    store.AddLap(testing::SampleLap(1));
    store.Close();
    EXPECT_EQ(told, std::vector<StoreFailure>{StoreFailure::InUse});
    EXPECT_EQ(store.failure(), StoreFailure::None);
    EXPECT_EQ(store.counts().lapsStored, 1);

    SessionReader reader(file);
    const auto sessions = reader.Sessions(0, 10);
    ASSERT_EQ(sessions.size(), 2u) << "the writer's session, then the store's next one";
    EXPECT_EQ(sessions[0].info.StartedUnixMs, 3);
    EXPECT_EQ(reader.Laps(sessions[0].id).size(), 1u);
    EXPECT_EQ(sessions[1].info.StartedUnixMs, 1);
}

}  // namespace
}  // namespace telvane
