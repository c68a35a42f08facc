// Child processes for the tests that need a real second process: a program started
// from the build, or a forked copy of the test that holds something until killed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace telvane::testing {

// How a child ended: its exit code, or the signal that killed it.
struct ChildEnd {
    bool Exited = false;
    int Code = -1;    // valid when Exited
    int Signal = 0;   // valid when not Exited
};

class ChildProcess {
public:
    ChildProcess() = default;
    // Kills a child still running, so no test leaves one behind.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs `program` with `args`, its output discarded; the environment is inherited.
    bool Start(const std::string& program, const std::vector<std::string>& args);
    // Forks; the child runs `hold` and, when that succeeds, waits to be killed.
    // Returns once the child has run it: true when `hold` succeeded.
    bool ForkHolding(const std::function<bool()>& hold);

    // Forks; the child runs `work` over and over until killed.
    bool ForkRepeating(const std::function<void()>& work);

    void Signal(int signal) const;
    // Waits for the end, at most `limit`; false when the child still runs.
    bool WaitFor(std::chrono::milliseconds limit, ChildEnd& end);

private:
    pid_t pid_ = -1;
};

}  // namespace telvane::testing
