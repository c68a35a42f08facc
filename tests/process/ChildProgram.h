// A program started as a child of the test, with the test's environment (its mapping
// name, the offscreen platform), as this user or as the unprivileged user "nobody". It
// is ended by its own process id only, and killed when the object goes, so a failing
// test leaves nothing running.
#pragma once

#include <QProcess>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace telvane::testing {

// Resident memory of a running process in KiB, from /proc; nothing when unknown.
std::optional<std::int64_t> ResidentKib(qint64 pid);

// The unprivileged account's ids; files that it may not write stop even a test run as root.
inline constexpr unsigned kNobodyId = 65534;

class ChildProgram {
public:
    enum class User { Same, Nobody };

    // Starts `program` from the build's bin folder; started() tells whether it runs.
    ChildProgram(const QString& program, const QStringList& arguments);
    // Starts the program at `path`.
    ChildProgram(const std::filesystem::path& path, const QStringList& arguments, User user);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    bool started() const { return started_; }
    bool running() const { return process_.state() == QProcess::Running; }
    qint64 pid() const { return process_.processId(); }

    // SIGKILL, then waits for the end.
    void Kill();
    // SIGTERM; true when the program then ends by itself with status 0.
    bool Terminate();

    // What the program wrote on its error output so far, for failure messages.
    std::string errorOutput();

private:
    QProcess process_;
    bool started_ = false;
};

// The host simulator with the real plugin, publishing to this test's mapping name at a
// quick pace, so the car leaves its garage within a second.
class HostSim : public ChildProgram {
public:
    HostSim();
    // Waits until the record says the plugin is alive.
    bool WaitUntilPublishing();
};

}  // namespace telvane::testing
