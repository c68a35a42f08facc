// Every setting of the settings file as a row, in the list's order (Settings.h): its
// section and key, and how its stored text becomes the value in Settings and back. The
// load reads the rows in table order, and the procedures write their settings back
// through the same rows.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "screen/core/IniFile.h"
#include "screen/core/Settings.h"

namespace telvane {

// One per row, in table order, named after its member of Settings.
#define TELVANE_SETTING_NAME(section, key, Form, member, byDefault) member,
enum class Setting : std::uint8_t { TELVANE_SETTINGS(TELVANE_SETTING_NAME, TELVANE_SETTING_NAME) Count };
#undef TELVANE_SETTING_NAME

struct SettingRow {
    Setting setting;
    std::string_view section;
    std::string_view key;
    // Puts the stored text (UTF-8) into its member; throws ConversionError when the text
    // cannot become the member's type. A text the start-up rules refuse (an address that
    // fails the rule, an unknown unit system) leaves the member as it was.
    void (*read)(Settings& settings, const std::string& text, const AddressValidator& validAddress);
    // The member's value as the file stores it.
    std::string (*text)(const Settings& settings);
};

// Every row, in the order start-up reads them.
std::span<const SettingRow> SettingsTable() noexcept;

const SettingRow& RowOf(Setting setting) noexcept;

// Writes the current values of settings that share one section, in one replacement of
// the file: all or none. Returns false when the file could not take them.
bool WriteSettings(IniFile& file, const Settings& values, std::span<const Setting> which);

}  // namespace telvane
