// Start-up's reading of every setting, in its fixed order, with the defaults and the
// start-up rules, followed by the write-back of the alarm thresholds.
#pragma once

#include "screen/core/IniFile.h"
#include "screen/core/Settings.h"

#include <filesystem>
#include <functional>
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

// The address rule applied to the stored server address (Valid_IP).
using AddressValidator = std::function<bool(const std::string&)>;

// Reads Opcions, MaxMin, Administrar and Depurar key by key, then writes the eight MaxMin
// keys back so that the file shows every threshold. A failed write goes unnoticed.
SettingsLoadResult LoadSettings(IniFile& file, const AddressValidator& validAddress);

}  // namespace telvane
