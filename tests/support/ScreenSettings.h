// The settings file of one display program under test: a copy on this machine, relaying
// over 127.0.0.1 on the port the test chose.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace telvane::testing {

struct ScreenSettings {
    std::string Language = "English";
    int ScanTime = 50;  // short, so the tests run in seconds
    int Mode = 0;       // 0 none, 1 server, 2 client
    std::uint16_t Port = 0;
    std::string Units = "Metric";
    bool ShowServerData = true;
    bool DebugMode = false;
    int LeftTwips = 0;
};

// Writes the file afresh, UTF-8, with the server address 127.000.000.001.
void WriteScreenSettings(const std::filesystem::path& file, const ScreenSettings& settings);

}  // namespace telvane::testing
