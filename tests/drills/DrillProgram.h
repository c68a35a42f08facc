// A program started by its path as a child of the test, with the test's environment,
// as this user or as the unprivileged user "nobody". It is ended by its own process id
// only, and killed when the object goes.
#pragma once

#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <string>

namespace telvane::testing {

// The unprivileged account's ids; files that it may not write stop even a test run as root.
inline constexpr unsigned kNobodyId = 65534;

class DrillProgram {
public:
    enum class User { Same, Nobody };

    DrillProgram(const std::filesystem::path& program, const QStringList& arguments, User user = User::Same);
    ~DrillProgram();
    DrillProgram(const DrillProgram&) = delete;
    DrillProgram& operator=(const DrillProgram&) = delete;

    bool started() const { return started_; }
    bool running() const { return process_.state() == QProcess::Running; }
    qint64 pid() const { return process_.processId(); }
    // SIGKILL, then waits for the end.
    void Kill();
    // What the program wrote on its error output so far, for failure messages.
    std::string errorOutput();

private:
    QProcess process_;
    bool started_ = false;
};

// TelvaneScreen (the build's, or the copy at `program`) with its own settings file, its
// server listening on 127.0.0.1 only.
std::unique_ptr<DrillProgram> StartScreenProgram(const std::filesystem::path& settingsFile,
                                                 DrillProgram::User user = DrillProgram::User::Same,
                                                 const std::filesystem::path& program = {});

}  // namespace telvane::testing
