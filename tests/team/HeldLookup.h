// A name's lookup that holds until released, as one waiting on a DNS server that does not
// answer, then gives the outcome it was made with. Every copy of its lookUp() shares its
// state, so a test sees when the last of them (an abandoned worker's) is let go.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "screen/team/NameLookup.h"

namespace telvane::testing {

class HeldLookup {
public:
    explicit HeldLookup(NameLookupOutcome outcome = {true, {}}) : state_(std::make_shared<State>()) {
        state_->outcome = std::move(outcome);
    }
    // Released, so that no worker is left waiting when a test fails half-way.
    ~HeldLookup() { Release(); }
    HeldLookup(const HeldLookup&) = delete;
    HeldLookup& operator=(const HeldLookup&) = delete;

    NameLookup lookUp() const {
        return [state = state_](const std::string& host) {
            std::unique_lock lock(state->mutex);
            state->asked = host;
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->released; });
            return state->outcome;
        };
    }
    // The name asked for; empty while nobody asked.
    std::string asked() const {
        const std::lock_guard lock(state_->mutex);
        return state_->asked;
    }
    void Release() {
        const std::lock_guard lock(state_->mutex);
        state_->released = true;
        state_->changed.notify_all();
    }
    // True once no copy of lookUp() is left but this object's.
    bool LetGo() const { return state_.use_count() == 1; }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::string asked;
        bool released = false;
        NameLookupOutcome outcome;
    };
    std::shared_ptr<State> state_;
};

}  // namespace telvane::testing
