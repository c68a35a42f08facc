// The session memory's writer: the panel's tick hands it sessions and laps, and a thread
// of its own writes them to the session file. The tick never waits on the disk.
//
// When the file cannot be written (locked, read-only, damaged, from a newer program, a
// full disk) the store says so once, through failure() and the onFailure callback, and
// runs on without recording; what it had committed stays in the file.
//
// Only one store at a time writes a file (SessionFileLock). One that finds the file in use
// by another copy of the panel tries again, quietly, at each session begun: once the other
// has ended it records from that session on, and failure() is None again. Not sooner,
// so that a session the other copy had begun is not listed twice.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "screen/history/SessionDatabase.h"
#include "screen/history/SessionFileLock.h"
#include "screen/history/SessionWriteQueue.h"
#include "screen/history/StoreFailure.h"
#include "screen/laps/LapTypes.h"

namespace telvane {

inline constexpr std::int64_t kDefaultSessionFileCapBytes = 500LL * 1024 * 1024;

struct SessionStoreOptions {
    std::filesystem::path path;
    // Past this, the oldest traces go, then the oldest laps (SessionDatabase::EnforceSizeCap).
    std::int64_t sizeCapBytes = kDefaultSessionFileCapBytes;
    WriteQueueLimits queue;
    // How long closing may spend writing what is still queued.
    std::chrono::milliseconds closeBound{3000};
    SessionDatabaseOptions database;
    // Both run on the writer thread. onFailure: once, when recording stops.
    std::function<void(const StoreFailureReport&)> onFailure;
    // After each lap's transaction has committed: its number in the session.
    std::function<void(std::int32_t lapNumber)> onLapStored;
};

struct SessionStoreCounts {
    std::int64_t lapsStored = 0;
    std::int64_t lapsUnrecorded = 0;  // reached the writer after recording had stopped
    WriteQueueDrops dropped;          // given up by the queue
};

class SessionStore {
public:
    // Starts the writer thread, which opens the file; returns at once.
    explicit SessionStore(SessionStoreOptions options);
    // Close().
    ~SessionStore();
    SessionStore(const SessionStore&) = delete;
    SessionStore& operator=(const SessionStore&) = delete;

    // From the panel's thread, never waiting on the disk. Laps belong to the session
    // begun last; a lap before any session is given up.
    void BeginSession(const SessionInfo& session);
    void AddLap(LapRecord lap);

    // Writes what is queued, for at most the close bound, and ends the thread.
    void Close();

    // The cap the writer keeps from the next lap it writes on.
    void SetSizeCap(std::int64_t bytes) { sizeCapBytes_ = bytes; }

    StoreFailure failure() const { return failure_.load(); }
    StoreFailureReport failureReport() const;
    SessionStoreCounts counts() const;

private:
    void Run();
    // Takes the file's lock and opens it; after InUse, quiet while it is still in use.
    void Open();
    void Write(const WriteItem& item);
    // Runs one step against the file; a failure stops recording. False when it failed.
    template <class Step>
    bool Guarded(Step&& step);
    void Fail(StoreFailure kind, const std::string& detail);

    const SessionStoreOptions options_;
    SessionWriteQueue queue_;
    std::shared_ptr<const SessionInfo> currentSession_;  // the panel's side

    // The writer thread's side; the lock outlives the connection.
    std::unique_ptr<SessionFileLock> lock_;
    std::unique_ptr<SessionDatabase> database_;
    std::shared_ptr<const SessionInfo> writtenSession_;
    std::int64_t writtenSessionId_ = 0;

    std::atomic<std::int64_t> sizeCapBytes_;
    std::atomic<StoreFailure> failure_{StoreFailure::None};
    mutable std::mutex reportMutex_;
    StoreFailureReport report_;
    std::atomic<std::int64_t> lapsStored_{0};
    std::atomic<std::int64_t> lapsUnrecorded_{0};
    std::atomic<std::int64_t> lapsWithoutSession_{0};
    std::thread thread_;
};

}  // namespace telvane
