/*
 * Starts child processes by fork, with or without an exec, and follows each by its process id
 * until its end is collected. Start and ForkHolding hear back from the child through a pipe, so
 * the outcome is known when they return. Waiting, signalling and killing rest on Reaped, which
 * collects the exit status once and stores it; after that the id is no longer signalled. Error
 * output goes to an unnamed temporary file that errorOutput reads in pieces.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace telvane::testing {
namespace {

constexpr std::chrono::milliseconds kEndLimit{10000};

}  // namespace

std::filesystem::path BuiltProgram(const std::string& name) { return std::filesystem::path(TELVANE_BIN_DIR) / name; }

std::optional<std::int64_t> ResidentKib(std::int64_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            std::int64_t kib = 0;
            // For "VmRSS:    1234 kB" the six characters of the label are cut; reading a number
            // then skips the blanks and stops before the unit, giving 1234.
            if (std::istringstream(line.substr(6)) >> kib) return kib;
        }
    }
    return std::nullopt;
}

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args, User user) {
    Start(program, args, user);
}

ChildProcess::~ChildProcess() {
    Kill();
    if (errorFile_ >= 0) close(errorFile_);
}

bool ChildProcess::Start(const std::filesystem::path& program, const std::vector<std::string>& args, User user) {
    // Everything the child needs is made before the fork: after it, in a test with
    // threads, only async-signal-safe calls are allowed.
    const std::string path = program.string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // A file rather than a pipe: a program that writes much is never stopped by a full pipe.
    FILE* errors = std::tmpfile();
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    // Closed by a successful exec; otherwise it carries the child's errno back.
    int execFailed[2];
    if (errors == nullptr || nothing < 0 || pipe2(execFailed, O_CLOEXEC) != 0) {
        if (errors != nullptr) std::fclose(errors);
        if (nothing >= 0) close(nothing);
        return false;
    }
    const int errorFd = fileno(errors);
    fcntl(errorFd, F_SETFD, FD_CLOEXEC);  // the child gets it as its error output only
    Forget();
    pid_ = fork();
    if (pid_ == 0) {
        // dup2 clears close-on-exec on its copies, so the program keeps descriptors 0, 1 and 2
        // while the originals close at the exec.
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        dup2(errorFd, STDERR_FILENO);
        // Groups first, while it may still change them. An unprivileged test's child keeps
        // its user: permissions stop it already.
        if (user == User::Nobody && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobodyId) != 0 || setuid(kNobodyId) != 0)) {
            _exit(126);
        }
        execve(path.c_str(), argv.data(), environ);
        const int error = errno;
        (void)!write(execFailed[1], &error, sizeof error);
        _exit(127);
    }
    // The parent's copy of the write end must go first, or the read below would never see the end
    // of file that marks a successful exec.
    close(execFailed[1]);
    close(nothing);
    int error = 0;
    const bool execed = pid_ > 0 && read(execFailed[0], &error, sizeof error) == 0;
    close(execFailed[0]);
    // A child that reported a failed exec is collected here, so no zombie remains.
    if (pid_ > 0 && !execed) waitpid(pid_, nullptr, 0);
    if (!execed) {
        pid_ = -1;
        std::fclose(errors);
        return false;
    }
    // The duplicate keeps the unnamed file open after fclose closes the original descriptor.
    errorFile_ = fcntl(errorFd, F_DUPFD_CLOEXEC, 0);
    std::fclose(errors);
    lseek(errorFile_, 0, SEEK_SET);
    started_ = true;
    return true;
}

void ChildProcess::Forget() {
    started_ = false;
    end_.reset();
    if (errorFile_ >= 0) close(errorFile_);
    errorFile_ = -1;
    errorRead_ = 0;
}

// True in the parent and in the child alike; callers tell the child by pid_ being 0.
bool ChildProcess::Forked() {
    Forget();
    pid_ = fork();
    started_ = pid_ > 0;
    return pid_ >= 0;
}

bool ChildProcess::ForkHolding(const std::function<bool()>& hold) {
    int ready[2];
    if (pipe(ready) != 0) {
        return false;
    }
    if (Forked() && pid_ == 0) {
        close(ready[0]);
        const char byte = hold() ? 1 : 0;
        (void)!write(ready[1], &byte, 1);
        if (byte == 0) {
            // _exit skips the exit handlers and static destructors copied from the test process.
            _exit(1);
        }
        for (;;) {
            pause();
        }
    }
    // With this copy closed, a child that dies inside hold gives end of file, and the read returns
    // 0 instead of blocking.
    close(ready[1]);
    char byte = 0;
    const bool held = pid_ > 0 && read(ready[0], &byte, 1) == 1 && byte == 1;
    close(ready[0]);
    return held;
}

bool ChildProcess::ForkRepeating(const std::function<void()>& work) {
    if (Forked() && pid_ == 0) {
        for (;;) {
            work();
        }
    }
    return pid_ > 0;
}

bool ChildProcess::Reaped() {
    // The system hands out a child's status only once, so the stored end answers later calls.
    if (end_) return true;
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    ChildEnd end;
    end.Exited = WIFEXITED(status);
    end.Code = end.Exited ? WEXITSTATUS(status) : -1;
    end.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    end_ = end;
    return true;
}

bool ChildProcess::running() { return pid_ > 0 && !Reaped(); }

void ChildProcess::Signal(int signal) const {
    // Once the child is collected, the system may give its id to another process.
    if (pid_ > 0 && !end_) {
        kill(pid_, signal);
    }
}

bool ChildProcess::WaitFor(std::chrono::milliseconds limit, ChildEnd& end) {
    if (pid_ <= 0) {
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + limit;
    // Reaped is asked before the clock, so even a zero limit finds a child that has already ended.
    while (!Reaped()) {
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    end = *end_;
    return true;
}

void ChildProcess::Kill() {
    if (!running()) return;
    Signal(SIGKILL);  // by this child's id
    ChildEnd end;
    WaitFor(kEndLimit, end);
}

bool ChildProcess::Terminate() {
    if (!running()) return false;
    Signal(SIGTERM);
    ChildEnd end;
    return WaitFor(kEndLimit, end) && end.Exited && end.Code == 0;
}

std::string ChildProcess::errorOutput() {
    std::string text;
    if (errorFile_ < 0) return text;
    char chunk[4096];
    // After 30 bytes read, the next call begins at offset 30; pread leaves the offset shared with
    // the program alone.
    for (ssize_t got; (got = pread(errorFile_, chunk, sizeof chunk, static_cast<off_t>(errorRead_))) > 0;) {
        text.append(chunk, static_cast<std::size_t>(got));
        errorRead_ += got;
    }
    return text;
}

}  // namespace telvane::testing
