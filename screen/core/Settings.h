// The display program's settings, as read at start-up and changed by the procedures
// that own each one. Text is UTF-8 inside the program.
#pragma once

#include "screen/core/SettingForms.h"

// Every setting of the settings file, one line each, in the order start-up reads them:
// its section and key, its form (the type of its member and how the stored text becomes
// that value and back, SettingForms.h), its member, and its default, which a missing or
// empty key reads as. THRESHOLD lines are the alarm thresholds, members of
// Settings::Thresholds, in °C and kPa; SETTING lines are members of Settings itself.
// From this one list come the members below, the Setting enum and the settings table
// (SettingsTable.h), so a new setting is one more line here.
#define TELVANE_SETTINGS(SETTING, THRESHOLD)                                                          \
    SETTING("Opcions", "Idioma", Text, LanguageName, "Español")                                       \
    SETTING("Opcions", "ScanTime", Whole16, ScanInterval, 500)                                        \
    SETTING("Opcions", "TipusConexio", Mode, ConnectionMode, telvane::ConnectionMode::None)           \
    SETTING("Opcions", "Port", Port, ConnectionPort, TcpPort(1001))                                   \
    SETTING("Opcions", "IP", Address, ServerAddress, "192.168.000.002")                               \
    SETTING("Opcions", "NoGrafics", Boolean, GraphicsOff, false)                                      \
    SETTING("Opcions", "Unitats", Units, UnitSystem, "Metric")                                        \
    SETTING("Opcions", "DadesServ", Boolean, ShowServerData, true)                                    \
    SETTING("Opcions", "PosFormX", Whole32, SavedLeft, 0) /* twips */                                 \
    SETTING("Opcions", "PosFormY", Whole32, SavedTop, 0)  /* twips */                                 \
    SETTING("Opcions", "BackgroundColor", Colour, BackgroundColor, 0)                                 \
    /* the dashboard in the browser: off, or served on this port and address */                      \
    SETTING("Opcions", "PanellWeb", Boolean, WebDashboard, false)                                     \
    SETTING("Opcions", "PortWeb", Port, WebPort, TcpPort(8088))                                       \
    /* every interface; checked when the server starts, and a wrong one is told in the window */     \
    SETTING("Opcions", "IPWeb", Text, WebAddress, "0.0.0.0")                                          \
    /* the team view over the team's MQTT broker (README, "Team view"); its password is kept */     \
    /* apart, in the secret store (SecretStore.h); Hz 1 to 20, stale after Caducitat seconds */       \
    SETTING("Equip", "Publica", Boolean, TeamPublishing, false)                                       \
    SETTING("Equip", "Mira", Boolean, TeamWatching, false)                                            \
    SETTING("Equip", "Equip", Optional, TeamName, "")                                                 \
    SETTING("Equip", "Cotxe", Optional, TeamCar, "")                                                  \
    SETTING("Equip", "Servidor", Optional, TeamBrokerHost, "")                                        \
    SETTING("Equip", "Port", Port, TeamBrokerPort, TcpPort(8883))                                     \
    SETTING("Equip", "TLS", Boolean, TeamTls, true)                                                   \
    SETTING("Equip", "CA", Optional, TeamCaFile, "")                                                  \
    SETTING("Equip", "Usuari", Optional, TeamUser, "")                                                \
    SETTING("Equip", "Hz", Whole16, TeamLiveHz, 5)                                                    \
    SETTING("Equip", "Caducitat", Whole16, TeamStaleSeconds, 5)                                       \
    THRESHOLD("MaxMin", "MaxPneu", Whole16, TyreTempMax, 100)                                         \
    THRESHOLD("MaxMin", "MinPneu", Whole16, TyreTempMin, 80)                                          \
    THRESHOLD("MaxMin", "MaxMotor", Whole16, EngineTempMax, 100)                                      \
    THRESHOLD("MaxMin", "MinMotor", Whole16, EngineTempMin, 90)                                       \
    THRESHOLD("MaxMin", "MaxPress", Whole16, PressureMax, 220)                                        \
    THRESHOLD("MaxMin", "MinPress", Whole16, PressureMin, 180)                                        \
    THRESHOLD("MaxMin", "MaxFrens", Whole16, BrakeTempMax, 600)                                       \
    THRESHOLD("MaxMin", "MinFrens", Whole16, BrakeTempMin, 300)                                       \
    /* the session memory, edited by hand: the fuel strategy's average, margin and target (Voltes     \
       or Minuts), the lap the delta runs against (MillorSessio or MillorHistoric), the file's cap */ \
    SETTING("Sessio", "VoltesMitjana", Whole16, StrategyAverageLaps, 5)                               \
    SETTING("Sessio", "VoltesMarge", Whole16, StrategyMarginLaps, 1)                                  \
    SETTING("Sessio", "Objectiu", Text, StrategyTarget, "Voltes")                                     \
    SETTING("Sessio", "QuantitatObjectiu", Whole16, StrategyTargetAmount, 10)                         \
    SETTING("Sessio", "ReferenciaDelta", Text, DeltaLap, "MillorSessio")                              \
    SETTING("Sessio", "MidaMaximaMB", Whole32, SessionFileCapMB, 500)                                 \
    /* edited by hand */                                                                              \
    SETTING("Administrar", "Administrar", Boolean, ShowAdminWindow, false)                            \
    SETTING("Depurar", "Depurar", Boolean, DebugMode, false)

#define TELVANE_SETTING_MEMBER(section, key, Form, member, byDefault) forms::Form::Value member = byDefault;
#define TELVANE_SETTING_ELSEWHERE(section, key, Form, member, byDefault)

namespace telvane {

// Alarm thresholds: as stored in section MaxMin, in °C and kPa, or converted to the
// display units (UnitState).
struct ThresholdSettings {
    TELVANE_SETTINGS(TELVANE_SETTING_ELSEWHERE, TELVANE_SETTING_MEMBER)

    friend bool operator==(const ThresholdSettings&, const ThresholdSettings&) = default;
};

struct Settings {
    TELVANE_SETTINGS(TELVANE_SETTING_MEMBER, TELVANE_SETTING_ELSEWHERE)
    ThresholdSettings Thresholds;

    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace telvane

#undef TELVANE_SETTING_MEMBER
#undef TELVANE_SETTING_ELSEWHERE
