#include "screen/core/SettingsTable.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <vector>

#include "screen/core/SettingConversions.h"

namespace telvane {
namespace {

constexpr std::string_view kOptions = "Opcions";
constexpr std::string_view kThresholds = "MaxMin";

// The conversions, one per kind of member; each names its member.

template <std::string Settings::*Member>
struct Text {
    static void Read(Settings& s, const std::string& t, const AddressValidator&) { s.*Member = t; }
    static std::string Write(const Settings& s) { return s.*Member; }
};

// Kept as text, but as the whole number it reads as: "1001abc" becomes "1001".
template <std::string Settings::*Member>
struct PortText {
    static void Read(Settings& s, const std::string& t, const AddressValidator&) {
        s.*Member = std::to_string(ToInt32(LeadingNumber(t)));
    }
    static std::string Write(const Settings& s) { return s.*Member; }
};

template <bool Settings::*Member>
struct Boolean {
    static void Read(Settings& s, const std::string& t, const AddressValidator&) { s.*Member = TextToBoolean(t); }
    static std::string Write(const Settings& s) { return std::string(BooleanText(s.*Member)); }
};

template <std::int16_t Settings::*Member>
struct Whole16 {
    static void Read(Settings& s, const std::string& t, const AddressValidator&) {
        s.*Member = ToInt16(LeadingNumber(t));
    }
    static std::string Write(const Settings& s) { return std::to_string(s.*Member); }
};

template <std::int32_t Settings::*Member>
struct Whole32 {
    static void Read(Settings& s, const std::string& t, const AddressValidator&) {
        s.*Member = ToInt32(LeadingNumber(t));
    }
    static std::string Write(const Settings& s) { return std::to_string(s.*Member); }
};

template <std::int16_t ThresholdSettings::*Member>
struct Threshold {
    static void Read(Settings& s, const std::string& t, const AddressValidator&) {
        s.Thresholds.*Member = ToInt16(LeadingNumber(t));
    }
    static std::string Write(const Settings& s) { return std::to_string(s.Thresholds.*Member); }
};

struct Mode {
    static void Read(Settings& s, const std::string& t, const AddressValidator&) {
        s.ConnectionMode = static_cast<ConnectionMode>(ToInt16(LeadingNumber(t)));
    }
    static std::string Write(const Settings& s) { return std::to_string(StoredNumber(s.ConnectionMode)); }
};

// A rejected address or unit system keeps the default.
struct Address {
    static void Read(Settings& s, const std::string& t, const AddressValidator& validAddress) {
        if (validAddress(t)) s.ServerAddress = t;
    }
    static std::string Write(const Settings& s) { return s.ServerAddress; }
};

struct Units {
    static void Read(Settings& s, const std::string& t, const AddressValidator&) {
        if (t == "Imperial" || t == "Metric") s.UnitSystem = t;
    }
    static std::string Write(const Settings& s) { return s.UnitSystem; }
};

// A negative colour is black.
struct Colour {
    static void Read(Settings& s, const std::string& t, const AddressValidator&) {
        s.BackgroundColor = std::max(0, ToInt32(LeadingNumber(t)));
    }
    static std::string Write(const Settings& s) { return std::to_string(s.BackgroundColor); }
};

template <class Conversion>
constexpr SettingRow Row(Setting setting, std::string_view section, std::string_view key) {
    return {setting, section, key, &Conversion::Read, &Conversion::Write};
}

using S = Setting;
using T = ThresholdSettings;

constexpr std::array kTable{
    Row<Text<&Settings::LanguageName>>(S::LanguageName, kOptions, "Idioma"),
    Row<Whole16<&Settings::ScanInterval>>(S::ScanInterval, kOptions, "ScanTime"),
    Row<Mode>(S::ConnectionMode, kOptions, "TipusConexio"),
    Row<PortText<&Settings::ConnectionPort>>(S::ConnectionPort, kOptions, "Port"),
    Row<Address>(S::ServerAddress, kOptions, "IP"),
    Row<Boolean<&Settings::GraphicsOff>>(S::GraphicsOff, kOptions, "NoGrafics"),
    Row<Units>(S::UnitSystem, kOptions, "Unitats"),
    Row<Boolean<&Settings::ShowServerData>>(S::ShowServerData, kOptions, "DadesServ"),
    Row<Whole32<&Settings::SavedLeft>>(S::SavedLeft, kOptions, "PosFormX"),
    Row<Whole32<&Settings::SavedTop>>(S::SavedTop, kOptions, "PosFormY"),
    Row<Colour>(S::BackgroundColor, kOptions, "BackgroundColor"),
    Row<Boolean<&Settings::WebDashboard>>(S::WebDashboard, kOptions, "PanellWeb"),
    Row<PortText<&Settings::WebPort>>(S::WebPort, kOptions, "PortWeb"),
    // Checked when the server starts: a wrong one is told in the window.
    Row<Text<&Settings::WebAddress>>(S::WebAddress, kOptions, "IPWeb"),
    Row<Threshold<&T::TyreTempMax>>(S::TyreTempMax, kThresholds, "MaxPneu"),
    Row<Threshold<&T::TyreTempMin>>(S::TyreTempMin, kThresholds, "MinPneu"),
    Row<Threshold<&T::EngineTempMax>>(S::EngineTempMax, kThresholds, "MaxMotor"),
    Row<Threshold<&T::EngineTempMin>>(S::EngineTempMin, kThresholds, "MinMotor"),
    Row<Threshold<&T::PressureMax>>(S::PressureMax, kThresholds, "MaxPress"),
    Row<Threshold<&T::PressureMin>>(S::PressureMin, kThresholds, "MinPress"),
    Row<Threshold<&T::BrakeTempMax>>(S::BrakeTempMax, kThresholds, "MaxFrens"),
    Row<Threshold<&T::BrakeTempMin>>(S::BrakeTempMin, kThresholds, "MinFrens"),
    Row<Boolean<&Settings::ShowAdminWindow>>(S::ShowAdminWindow, "Administrar", "Administrar"),
    Row<Boolean<&Settings::DebugMode>>(S::DebugMode, "Depurar", "Depurar"),
};

constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        if (static_cast<std::size_t>(kTable[i].setting) != i) return false;
    }
    return kTable.size() == static_cast<std::size_t>(Setting::Count);
}
static_assert(InEnumOrder(), "one row per setting, in enum order");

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
