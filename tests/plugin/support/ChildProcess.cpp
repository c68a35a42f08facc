#include "tests/plugin/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace telvane::testing {

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        pid_ = -1;
    }
    return failed == 0;
}

bool ChildProcess::ForkHolding(const std::function<bool()>& hold) {
    int ready[2];
    if (pipe(ready) != 0) {
        return false;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(ready[0]);
        const char byte = hold() ? 1 : 0;
        (void)!write(ready[1], &byte, 1);
        if (byte == 0) {
            _exit(1);
        }
        for (;;) {
            pause();
        }
    }
    close(ready[1]);
    char byte = 0;
    const bool held = pid_ > 0 && read(ready[0], &byte, 1) == 1 && byte == 1;
    close(ready[0]);
    return held;
}

bool ChildProcess::ForkRepeating(const std::function<void()>& work) {
    pid_ = fork();
    if (pid_ == 0) {
        for (;;) {
            work();
        }
    }
    return pid_ > 0;
}

void ChildProcess::Signal(int signal) const {
    if (pid_ > 0) {
        kill(pid_, signal);
    }
}

bool ChildProcess::WaitFor(std::chrono::milliseconds limit, ChildEnd& end) {
    if (pid_ <= 0) {
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            end.Exited = WIFEXITED(status);
            end.Code = end.Exited ? WEXITSTATUS(status) : -1;
            end.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            return true;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace telvane::testing
