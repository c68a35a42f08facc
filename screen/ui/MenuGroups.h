// The menu groups whose items each stand for one stored value: the languages, the
// refresh intervals and the connection modes. Each group is one table (the item, the
// value it stores, its caption) that the menu tree, the click wiring, the appliers and
// the tests all loop over.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "screen/core/ConnectionMode.h"
#include "screen/core/LanguageTexts.h"
#include "screen/ui/MenuItems.h"

namespace telvane {

// The language items' captions never change: each language is named in its own.
struct LanguageItem {
    MenuItem item;
    std::string_view storedValue;  // as written under Idioma, e.g. "Francais"
    std::string_view caption;      // as shown on the menu item, e.g. "Français"
    std::string_view isoCode;      // the language part of a system locale's name, e.g. "fr"
    std::string_view localeTag;    // the pages' dates are written as this locale writes them
};

// The eight languages, in menu order; the columns of the language table follow it.
inline constexpr std::array<LanguageItem, 8> kLanguageItems{{
    {MenuItem::Espanol, "Español", "Español", "es", "es-ES"},
    {MenuItem::Catala, "Català", "Català", "ca", "ca-ES"},
    {MenuItem::Asturianu, "Asturianu", "Asturianu", "ast", "ast-ES"},
    {MenuItem::English, "English", "English", "en", "en-GB"},
    {MenuItem::Francais, "Francais", "Français", "fr", "fr-FR"},
    {MenuItem::Deutsch, "Deutsch", "Deutsch", "de", "de-DE"},
    {MenuItem::Dutch, "Dutch", "Dutch", "nl", "nl-NL"},
    {MenuItem::Italiano, "Italiano", "Italiano", "it", "it-IT"},
}};

// The interval captions never change either.
struct IntervalItem {
    MenuItem item;
    std::int16_t milliseconds;  // as written under ScanTime
    std::string_view caption;
};

inline constexpr std::array<IntervalItem, 5> kIntervalItems{{
    {MenuItem::TS_10, 10, "10 ms"},
    {MenuItem::TS_50, 50, "50 ms"},
    {MenuItem::TS_150, 150, "150 ms"},
    {MenuItem::TS_500, 500, "500 ms"},
    {MenuItem::TS_1000, 1000, "1000 ms"},
}};

// The connection items take their captions from the current language.
struct ConnectionItem {
    MenuItem item;
    ConnectionMode mode;  // as written under TipusConexio
    std::string LanguageTexts::*caption;
};

inline constexpr std::array<ConnectionItem, 3> kConnectionItems{{
    {MenuItem::Cap, ConnectionMode::None, &LanguageTexts::MenuConnectionNone},
    {MenuItem::Servidor, ConnectionMode::Server, &LanguageTexts::MenuServer},
    {MenuItem::Client, ConnectionMode::Client, &LanguageTexts::MenuClient},
}};

}  // namespace telvane
