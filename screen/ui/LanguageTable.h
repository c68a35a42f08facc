// The eight user-interface languages: their texts, the value stored under Idioma
// and the caption of each language's menu item.
#pragma once

#include "screen/core/LanguageTexts.h"

#include <span>
#include <string_view>

namespace telvane {

struct LanguageItem {
    std::string_view storedValue;  // as written to the settings file, e.g. "Francais"
    std::string_view caption;      // as shown on the menu item, e.g. "Français"
};

// The eight languages in the order of their menu items.
std::span<const LanguageItem> LanguageItems() noexcept;

// The texts of the language whose stored value is exactly storedValue
// (case-sensitive); nullptr for any other value.
const LanguageTexts* FindLanguage(std::string_view storedValue);

}  // namespace telvane
