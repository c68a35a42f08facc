// Which files other processes open in a few folders, seen through inotify: shows from
// outside that a program read the files it should, where it should.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace telvane::testing {

class FileOpens {
public:
    // Watches each folder from now on; names are reported relative to `root`.
    FileOpens(const std::filesystem::path& root, const std::vector<std::filesystem::path>& folders);
    ~FileOpens();
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    bool watching() const { return fd_ >= 0 && folders_.size() == wanted_; }

    // Takes the events that came since the last call; true when `name` (e.g.
    // "carskins/gt_rs.png") was opened by then.
    bool Opened(const std::string& name);
    // Every name opened so far under `folder` (relative to the root, "" for the root).
    std::set<std::string> OpenedIn(const std::string& folder);

private:
    void Read();

    int fd_ = -1;
    std::size_t wanted_ = 0;
    std::map<int, std::string> folders_;  // watch descriptor -> folder relative to the root
    std::set<std::string> opened_;
};

}  // namespace telvane::testing
