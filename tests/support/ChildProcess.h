// Child processes for the tests that need a real second process: a program of the build
// or any other, or a forked copy of the test that holds something until killed. A program
// runs with the test's environment (its mapping name, the offscreen platform), as this
// user or as the unprivileged user "nobody". A child is ended by its own process id only,
// and killed when the object goes, so a failing test leaves nothing running.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace telvane::testing {

// How a child ended: its exit code, or the signal that killed it.
struct ChildEnd {
    bool Exited = false;
    int Code = -1;    // valid when Exited
    int Signal = 0;   // valid when not Exited
};

// The unprivileged account's ids; files that it may not write stop even a test run as root.
inline constexpr unsigned kNobodyId = 65534;

// The program of that name in the build's bin folder.
std::filesystem::path BuiltProgram(const std::string& name);

// Resident memory of a running process in KiB, from /proc; nothing when unknown.
std::optional<std::int64_t> ResidentKib(std::int64_t pid);

class ChildProcess {
public:
    enum class User { Same, Nobody };

    ChildProcess() = default;
    // Starts `program` at once; started() tells whether it runs.
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args, User user = User::Same);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs `program` with `args`, no input, its output discarded and its error output kept
    // for errorOutput(). False when it could not be started.
    bool Start(const std::filesystem::path& program, const std::vector<std::string>& args, User user = User::Same);
    // Forks; the child runs `hold` and, when that succeeds, waits to be killed.
    // Returns once the child has run it: true when `hold` succeeded.
    bool ForkHolding(const std::function<bool()>& hold);
    // Forks; the child runs `work` over and over until killed.
    bool ForkRepeating(const std::function<void()>& work);

    bool started() const { return started_; }
    bool running();
    pid_t pid() const { return pid_; }

    void Signal(int signal) const;
    // Waits for the end, at most `limit`; false when the child still runs.
    bool WaitFor(std::chrono::milliseconds limit, ChildEnd& end);
    // SIGKILL, then waits for the end.
    void Kill();
    // SIGTERM; true when the program then ends by itself with status 0.
    bool Terminate();

    // What the program wrote on its error output since the last call, for failure messages.
    std::string errorOutput();

private:
    // Drops what is known of an earlier child of this object, before the next one starts.
    void Forget();
    bool Forked();
    // Collects the end of a child that has ended; true once it has.
    bool Reaped();

    pid_t pid_ = -1;
    bool started_ = false;
    std::optional<ChildEnd> end_;
    int errorFile_ = -1;  // the program's error output
    // Where the last call stopped reading: the file's own offset is the program's, which
    // its writes keep at the end.
    std::int64_t errorRead_ = 0;
};

}  // namespace telvane::testing
