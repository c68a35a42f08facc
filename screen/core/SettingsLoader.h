// Start-up's reading of every setting, in its fixed order, with the defaults and the
// start-up rules, followed by the write-back of the alarm thresholds.
#pragma once

#include "screen/core/IniFile.h"
#include "screen/core/Settings.h"
#include "screen/core/SettingsTable.h"

#include <filesystem>
#include <optional>
#include <string>

namespace telvane {

// The value that stopped the load, with enough to say so in one line.
struct SettingsLoadError {
    std::filesystem::path File;
    std::string Section;
    std::string Key;
    std::string Value;   // the text as read (UTF-8)
    std::string Reason;  // what the value should have been

    // For example: settings file "/x/rFactor Telvane.ini", section [Opcions], key ScanTime:
    // value "40000" rejected (not a whole number from -32768 to 32767)
    std::string Message() const;
};

struct SettingsLoadResult {
    // Keys read before a failure hold their values; the others keep their defaults.
    Settings Values;
    // Set when a value could not be converted; the keys after it were not read and
    // nothing was written.
    std::optional<SettingsLoadError> Error;
};

// Reads every setting of the table in its order, then writes the eight thresholds back
// so that the file shows every one. A failed write goes unnoticed.
SettingsLoadResult LoadSettings(IniFile& file, const AddressValidator& validAddress);

}  // namespace telvane
