#include "screen/core/SettingsLoader.h"

#include "screen/core/ReadIniValue.h"
#include "screen/core/SettingConversions.h"
#include "screen/core/Utf8Path.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>

namespace telvane {
namespace {

struct ThresholdKey {
    std::string_view key;
    std::string_view fallback;
    std::int16_t ThresholdSettings::*field;
};

// In the order they are read and written back.
constexpr std::array<ThresholdKey, 8> kThresholdKeys = {{
    {"MaxPneu", "100", &ThresholdSettings::TyreTempMax},
    {"MinPneu", "80", &ThresholdSettings::TyreTempMin},
    {"MaxMotor", "100", &ThresholdSettings::EngineTempMax},
    {"MinMotor", "90", &ThresholdSettings::EngineTempMin},
    {"MaxPress", "220", &ThresholdSettings::PressureMax},
    {"MinPress", "180", &ThresholdSettings::PressureMin},
    {"MaxFrens", "600", &ThresholdSettings::BrakeTempMax},
    {"MinFrens", "300", &ThresholdSettings::BrakeTempMin},
}};

// Reads keys one after another until the first value that cannot be converted.
class KeyReader {
public:
    explicit KeyReader(const IniFile& file) : file_(file) {}

    template <class Apply>
    void operator()(std::string_view section, std::string_view key, std::string_view fallback,
                    Apply&& apply) {
        if (error_) return;
        const std::string text = ReadIniValue(file_, section, key, fallback);
        try {
            apply(text);
        } catch (const std::exception& e) {
            error_ = SettingsLoadError{file_.Path(), std::string(section), std::string(key), text, e.what()};
        }
    }

    std::optional<SettingsLoadError>& error() { return error_; }

private:
    const IniFile& file_;
    std::optional<SettingsLoadError> error_;
};

}  // namespace

std::string SettingsLoadError::Message() const {
    return "settings file \"" + PathToUtf8(File) + "\", section [" + Section + "], key " + Key +
           ": value \"" + Value + "\" rejected (" + Reason + ")";
}

SettingsLoadResult LoadSettings(IniFile& file, const AddressValidator& validAddress) {
    SettingsLoadResult result;
    Settings& s = result.Values;
    KeyReader read(file);

    read("Opcions", "Idioma", "Español", [&](const std::string& t) { s.LanguageName = t; });
    read("Opcions", "ScanTime", "500", [&](const std::string& t) { s.ScanInterval = ToInt16(LeadingNumber(t)); });
    read("Opcions", "TipusConexio", "0",
         [&](const std::string& t) { s.ConnectionMode = static_cast<ConnectionMode>(ToInt16(LeadingNumber(t))); });
    // Kept as text, but as the whole number it reads as: "1001abc" becomes "1001".
    read("Opcions", "Port", "1001",
         [&](const std::string& t) { s.ConnectionPort = std::to_string(ToInt32(LeadingNumber(t))); });
    // A rejected address or unit system keeps the default.
    read("Opcions", "IP", "192.168.000.002", [&](const std::string& t) {
        if (validAddress(t)) s.ServerAddress = t;
    });
    read("Opcions", "NoGrafics", "0", [&](const std::string& t) { s.GraphicsOff = TextToBoolean(t); });
    read("Opcions", "Unitats", "Metric", [&](const std::string& t) {
        if (t == "Imperial" || t == "Metric") s.UnitSystem = t;
    });
    read("Opcions", "DadesServ", "1", [&](const std::string& t) { s.ShowServerData = TextToBoolean(t); });
    read("Opcions", "PosFormX", "0", [&](const std::string& t) { s.SavedLeft = ToInt32(LeadingNumber(t)); });
    read("Opcions", "PosFormY", "0", [&](const std::string& t) { s.SavedTop = ToInt32(LeadingNumber(t)); });
    read("Opcions", "BackgroundColor", "0",
         [&](const std::string& t) { s.BackgroundColor = std::max(0, ToInt32(LeadingNumber(t))); });
    read("Opcions", "PanellWeb", "0", [&](const std::string& t) { s.WebDashboard = TextToBoolean(t); });
    read("Opcions", "PortWeb", "8088",
         [&](const std::string& t) { s.WebPort = std::to_string(ToInt32(LeadingNumber(t))); });
    // Checked when the server starts: a wrong one is told in the window.
    read("Opcions", "IPWeb", "0.0.0.0", [&](const std::string& t) { s.WebAddress = t; });

    for (const ThresholdKey& k : kThresholdKeys) {
        read("MaxMin", k.key, k.fallback,
             [&](const std::string& t) { s.Thresholds.*k.field = ToInt16(LeadingNumber(t)); });
    }
    read("Administrar", "Administrar", "0", [&](const std::string& t) { s.ShowAdminWindow = TextToBoolean(t); });
    read("Depurar", "Depurar", "0", [&](const std::string& t) { s.DebugMode = TextToBoolean(t); });

    result.Error = std::move(read.error());
    if (result.Error) return result;
    for (const ThresholdKey& k : kThresholdKeys) {
        file.Write("MaxMin", k.key, std::to_string(s.Thresholds.*k.field));
    }
    return result;
}

}  // namespace telvane
