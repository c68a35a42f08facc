#include "screen/core/SettingsTable.h"

#include <array>
#include <cassert>
#include <vector>

namespace telvane {
namespace {

// The row of one member: `Member` picks it out of Settings, and its form converts it.
template <class Form, auto Member>
constexpr SettingRow Row(Setting setting, std::string_view section, std::string_view key) {
    return {setting, section, key,
            [](Settings& s, const std::string& text, const AddressValidator& validAddress) {
                Form::Read(Member(s), text, validAddress);
            },
            [](const Settings& s) { return Form::Write(Member(s)); }};
}

#define TELVANE_ROW(section, key, Form, path, member) \
    Row<forms::Form, [](auto& s) -> auto& { return s.path; }>(Setting::member, section, key),
#define TELVANE_SETTING_ROW(section, key, Form, member, byDefault) TELVANE_ROW(section, key, Form, member, member)
#define TELVANE_THRESHOLD_ROW(section, key, Form, member, byDefault) \
    TELVANE_ROW(section, key, Form, Thresholds.member, member)

// In the enum's order, as both come from the one list.
constexpr std::array kTable{TELVANE_SETTINGS(TELVANE_SETTING_ROW, TELVANE_THRESHOLD_ROW)};

#undef TELVANE_ROW
#undef TELVANE_SETTING_ROW
#undef TELVANE_THRESHOLD_ROW

}  // namespace

std::span<const SettingRow> SettingsTable() noexcept { return kTable; }

const SettingRow& RowOf(Setting setting) noexcept { return kTable[static_cast<std::size_t>(setting)]; }

bool WriteSettings(IniFile& file, const Settings& values, std::span<const Setting> which) {
    std::vector<std::string> texts;
    texts.reserve(which.size());
    for (Setting setting : which) texts.push_back(RowOf(setting).text(values));
    std::vector<IniEntry> entries;
    entries.reserve(which.size());
    for (std::size_t i = 0; i < which.size(); ++i) {
        assert(RowOf(which[i]).section == RowOf(which.front()).section);
        entries.push_back({RowOf(which[i]).key, texts[i]});
    }
    return which.empty() || file.Write(RowOf(which.front()).section, entries);
}

}  // namespace telvane
