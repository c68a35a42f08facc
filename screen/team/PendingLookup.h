// One name's lookup on a worker thread of its own, waited for in short turns. The worker
// owns its copies of the lookup and the name and shares only the outcome's slot with
// whoever waits, so the waiter may give up and go: the abandoned worker ends whenever the
// system's lookup does, and its outcome goes with it.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "screen/team/NameLookup.h"

namespace telvane {

class PendingLookup {
public:
    // Nullopt when the system gives no thread for it.
    static std::optional<PendingLookup> Start(NameLookup lookUp, std::string host);

    // The outcome, once the lookup ended; waits at most `wait` for it.
    std::optional<NameLookupOutcome> Wait(std::chrono::milliseconds wait) const;

private:
    struct Shared;
    explicit PendingLookup(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    std::shared_ptr<Shared> shared_;
};

}  // namespace telvane
