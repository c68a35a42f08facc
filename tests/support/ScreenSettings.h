// The settings file of one display program under test or measurement: a copy on this
// machine, relaying over 127.0.0.1 on the port the test chose. Tests and benchmarks write
// their files through this one place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace telvane::testing {

struct ScreenSettings {
    std::optional<std::string> Language = "English";  // none: the program's own default
    int ScanTime = 50;  // short, so the tests run in seconds
    int Mode = 0;       // 0 none, 1 server, 2 client
    std::uint16_t Port = 0;
    std::string Units = "Metric";
    bool ShowServerData = true;
    bool DebugMode = false;
    int LeftTwips = 0;
    // Further [Opcions] entries, key and value, written after the others.
    std::vector<std::pair<std::string, std::string>> MoreOptions{};
};

// Writes the file afresh, UTF-8, with the server address 127.000.000.001.
void WriteScreenSettings(const std::filesystem::path& file, const ScreenSettings& settings);

}  // namespace telvane::testing
