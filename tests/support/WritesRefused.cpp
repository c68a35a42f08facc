#include "tests/support/WritesRefused.h"

#include <unistd.h>

#include <exception>

#include "tests/support/ChildProcess.h"

namespace telvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kPassable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
constexpr fs::perms kWritable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

}  // namespace

ReadOnlyPaths::ReadOnlyPaths(std::vector<fs::path> paths) : paths_(std::move(paths)) {
    for (const fs::path& path : paths_) {
        fs::permissions(path.parent_path(), kReadable | kPassable, fs::perm_options::add);
        fs::permissions(path, kWritable, fs::perm_options::remove);
        fs::permissions(path, kReadable | (fs::is_directory(path) ? kPassable : fs::perms::none),
                        fs::perm_options::add);
    }
}

ReadOnlyPaths::~ReadOnlyPaths() {
    for (const fs::path& path : paths_) {
        std::error_code ignored;  // a path the test removed meanwhile
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ignored);
    }
}

ActAsNobody::ActAsNobody() {
    if (::geteuid() != 0) return;
    // Group first: once the user has changed, it no longer may.
    changed_ = ::setegid(kNobodyId) == 0 && ::seteuid(kNobodyId) == 0;
    active_ = changed_;
}

ActAsNobody::~ActAsNobody() {
    if (!changed_) return;
    if (::seteuid(0) != 0 || ::setegid(0) != 0) std::terminate();  // never go on as someone else
}

}  // namespace telvane::testing
