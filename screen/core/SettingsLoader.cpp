#include "screen/core/SettingsLoader.h"

#include "screen/core/ReadIniValue.h"
#include "screen/core/SettingsTable.h"
#include "screen/core/Utf8Path.h"

#include <exception>

namespace telvane {

std::string SettingsLoadError::Message() const {
    return "settings file \"" + PathToUtf8(File) + "\", section [" + Section + "], key " + Key +
           ": value \"" + Value + "\" rejected (" + Reason + ")";
}

SettingsLoadResult LoadSettings(IniFile& file, const AddressValidator& validAddress) {
    SettingsLoadResult result;
    const Settings defaults;
    for (const SettingRow& row : SettingsTable()) {
        const std::string text = ReadIniValue(file, row.section, row.key, row.text(defaults));
        try {
            row.read(result.Values, text, validAddress);
        } catch (const std::exception& e) {
            // The keys after it are not read, and nothing is written.
            result.Error = SettingsLoadError{file.Path(), std::string(row.section), std::string(row.key), text, e.what()};
            return result;
        }
    }
    // One write per threshold, so each that can be stored is; a failed write goes unnoticed.
    const std::string_view thresholds = RowOf(Setting::TyreTempMax).section;
    for (const SettingRow& row : SettingsTable()) {
        if (row.section == thresholds) WriteSettings(file, result.Values, std::span(&row.setting, 1));
    }
    return result;
}

}  // namespace telvane
