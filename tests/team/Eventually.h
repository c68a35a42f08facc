// Polls a condition on another thread's work until it holds or a generous deadline
// passes. The deadline only keeps a broken test from hanging; no test measures time with it.
#pragma once

#include <chrono>
#include <thread>

namespace telvane::testing {

template <class Condition>
bool Eventually(Condition&& condition, std::chrono::milliseconds deadline = std::chrono::seconds(30)) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace telvane::testing
