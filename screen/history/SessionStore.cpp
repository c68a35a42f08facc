#include "screen/history/SessionStore.h"

namespace telvane {

SessionStore::SessionStore(SessionStoreOptions options)
    : options_(std::move(options)),
      queue_(options_.queue),
      sizeCapBytes_(options_.sizeCapBytes),
      thread_([this] { Run(); }) {}

SessionStore::~SessionStore() { Close(); }

void SessionStore::BeginSession(const SessionInfo& session) {
    currentSession_ = std::make_shared<const SessionInfo>(session);
    queue_.Push({currentSession_, nullptr});
}

void SessionStore::AddLap(LapRecord lap) {
    if (!currentSession_) {
        ++lapsWithoutSession_;
        return;
    }
    queue_.Push({currentSession_, std::make_unique<LapRecord>(std::move(lap))});
}

void SessionStore::Close() {
    if (!thread_.joinable()) return;
    queue_.Close(std::chrono::steady_clock::now() + options_.closeBound);
    thread_.join();
    database_.reset();
    lock_.reset();
}

void SessionStore::Run() {
    Open();
    while (const auto item = queue_.Pop()) {
        // A session begun is where a store that found the file in use may take it over.
        if (!item->lap && failure_ == StoreFailure::InUse) Open();
        if (!database_ || !Guarded([&] { Write(*item); })) {
            lapsUnrecorded_ += (item->lap != nullptr);
            continue;
        }
        if (item->lap) Guarded([this] { database_->EnforceSizeCap(sizeCapBytes_.load()); });
    }
}

void SessionStore::Open() {
    const bool retrying = failure_ == StoreFailure::InUse;
    try {
        lock_ = std::make_unique<SessionFileLock>(options_.path);
    } catch (const StoreFailed& error) {
        if (!(retrying && error.kind() == StoreFailure::InUse)) Fail(error.kind(), error.what());
        return;
    }
    if (!Guarded([this] { database_ = std::make_unique<SessionDatabase>(options_.path, options_.database); })) return;
    if (retrying) {
        std::lock_guard lock(reportMutex_);
        report_ = {};
        failure_ = StoreFailure::None;
    }
}

template <class Step>
bool SessionStore::Guarded(Step&& step) {
    try {
        step();
        return true;
    } catch (const SqliteError& error) {
        Fail(StoreFailureOfSqliteCode(error.code()), error.what());
    } catch (const StoreFailed& error) {
        Fail(error.kind(), error.what());
    }
    return false;
}

void SessionStore::Write(const WriteItem& item) {
    if (item.session != writtenSession_) {
        writtenSessionId_ = database_->AddSession(*item.session);
        writtenSession_ = item.session;
    }
    if (!item.lap) return;
    database_->AddLap(writtenSessionId_, *item.lap);
    ++lapsStored_;
    if (options_.onLapStored) options_.onLapStored(item.lap->Number);
}

void SessionStore::Fail(StoreFailure kind, const std::string& detail) {
    // Closing the connection and the lock lets go of the file: another program may take it over.
    database_.reset();
    lock_.reset();
    const StoreFailureReport report{kind, detail};
    {
        std::lock_guard lock(reportMutex_);
        report_ = report;
    }
    failure_ = kind;
    if (options_.onFailure) options_.onFailure(report);
}

StoreFailureReport SessionStore::failureReport() const {
    std::lock_guard lock(reportMutex_);
    return report_;
}

SessionStoreCounts SessionStore::counts() const {
    WriteQueueDrops dropped = queue_.drops();
    dropped.laps += lapsWithoutSession_;
    return {lapsStored_, lapsUnrecorded_, dropped};
}

}  // namespace telvane
