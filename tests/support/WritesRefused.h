// Settings that cannot be written, even for a test run as root: paths lose their write
// permissions, and file access runs as the unprivileged user "nobody", whom permissions
// do stop. Programs of the test are started as that user with ChildProcess::User::Nobody.
#pragma once

#include <filesystem>
#include <vector>

namespace telvane::testing {

// Takes away the write permissions of each path for as long as it lives; the folders
// holding the paths stay readable and passable for everyone.
class ReadOnlyPaths {
public:
    explicit ReadOnlyPaths(std::vector<std::filesystem::path> paths);
    ~ReadOnlyPaths();
    ReadOnlyPaths(const ReadOnlyPaths&) = delete;
    ReadOnlyPaths& operator=(const ReadOnlyPaths&) = delete;

private:
    std::vector<std::filesystem::path> paths_;
};

// This process's file access as "nobody" for as long as it lives, when it runs as root;
// an unprivileged test is stopped by the permissions already and keeps its user.
class ActAsNobody {
public:
    ActAsNobody();
    ~ActAsNobody();
    ActAsNobody(const ActAsNobody&) = delete;
    ActAsNobody& operator=(const ActAsNobody&) = delete;

    // False when the user should have changed and could not.
    bool active() const { return active_; }

private:
    bool changed_ = false;
    bool active_ = true;
};

}  // namespace telvane::testing
