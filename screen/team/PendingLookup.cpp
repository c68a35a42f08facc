#include "screen/team/PendingLookup.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace telvane {

struct PendingLookup::Shared {
    std::mutex mutex;
    std::condition_variable ended;
    std::optional<NameLookupOutcome> outcome;
};

std::optional<PendingLookup> PendingLookup::Start(NameLookup lookUp, std::string host) {
    auto shared = std::make_shared<Shared>();
    try {
        // The lookup and the name are the worker's own from here, let go when it ends.
        std::thread([shared, lookUp = std::move(lookUp), host = std::move(host)] {
            NameLookupOutcome outcome = lookUp(host);
            const std::lock_guard lock(shared->mutex);
            shared->outcome = std::move(outcome);
            shared->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    return PendingLookup(std::move(shared));
}

std::optional<NameLookupOutcome> PendingLookup::Wait(std::chrono::milliseconds wait) const {
    std::unique_lock lock(shared_->mutex);
    shared_->ended.wait_for(lock, wait, [this] { return shared_->outcome.has_value(); });
    return shared_->outcome;
}

}  // namespace telvane
