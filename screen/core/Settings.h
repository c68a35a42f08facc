// The display program's settings, as read at start-up and changed by the procedures
// that own each one. Text is UTF-8 inside the program.
#pragma once

#include <cstdint>
#include <string>

#include "screen/core/ConnectionMode.h"

namespace telvane {

// Alarm thresholds: as stored in section MaxMin, in °C and kPa, or converted to the
// display units (UnitState).
struct ThresholdSettings {
    std::int16_t TyreTempMax = 100;
    std::int16_t TyreTempMin = 80;
    std::int16_t EngineTempMax = 100;
    std::int16_t EngineTempMin = 90;
    std::int16_t PressureMax = 220;
    std::int16_t PressureMin = 180;
    std::int16_t BrakeTempMax = 600;
    std::int16_t BrakeTempMin = 300;

    friend bool operator==(const ThresholdSettings&, const ThresholdSettings&) = default;
};

struct Settings {
    // section Opcions
    std::string LanguageName = "Español";
    std::int16_t ScanInterval = 500;
    // qualified: the member takes the type's name
    telvane::ConnectionMode ConnectionMode = telvane::ConnectionMode::None;
    std::string ConnectionPort = "1001";
    std::string ServerAddress = "192.168.000.002";
    bool GraphicsOff = false;
    std::string UnitSystem = "Metric";
    bool ShowServerData = true;
    std::int32_t SavedLeft = 0;  // twips
    std::int32_t SavedTop = 0;   // twips
    std::int32_t BackgroundColor = 0;  // 0x00BBGGRR
    // the dashboard in the browser: off, or served on this port and address
    bool WebDashboard = false;
    std::string WebPort = "8088";
    std::string WebAddress = "0.0.0.0";  // every interface
    // section MaxMin
    ThresholdSettings Thresholds;
    // sections Administrar and Depurar, edited by hand
    bool ShowAdminWindow = false;
    bool DebugMode = false;

    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace telvane
