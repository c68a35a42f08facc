#include "tests/support/FileOpens.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace telvane::testing {

FileOpens::FileOpens(const std::filesystem::path& root, const std::vector<std::filesystem::path>& folders)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0) return;
    for (const auto& folder : folders) {
        const int wd = ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN);
        if (wd < 0) continue;
        const std::string relative = folder.lexically_relative(root).generic_string();
        folders_[wd] = relative == "." ? "" : relative;
    }
    wanted_ = folders.size();
}

FileOpens::~FileOpens() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileOpens::Opened(const std::string& name) {
    Read();
    return opened_.contains(name);
}

std::set<std::string> FileOpens::OpenedIn(const std::string& folder) {
    Read();
    std::set<std::string> names;
    const std::string prefix = folder.empty() ? "" : folder + "/";
    for (const std::string& name : opened_) {
        if (name.starts_with(prefix) && name.find('/', prefix.size()) == std::string::npos) names.insert(name);
    }
    return names;
}

void FileOpens::Read() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(fd_, buffer, sizeof buffer);
        if (length <= 0) return;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            const auto folder = folders_.find(event->wd);
            if (folder == folders_.end() || event->len == 0) continue;  // the folder itself
            opened_.insert(folder->second.empty() ? std::string(event->name) : folder->second + "/" + event->name);
        }
    }
}

}  // namespace telvane::testing
