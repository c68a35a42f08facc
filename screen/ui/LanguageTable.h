// The eight user-interface languages: their texts, looked up by the value stored under
// Idioma; their menu items are the language group (MenuGroups.h).
#pragma once

#include "screen/core/LanguageTexts.h"
#include "screen/ui/MenuGroups.h"

#include <span>
#include <string_view>

namespace telvane {

// The eight languages in the order of their menu items.
std::span<const LanguageItem> LanguageItems() noexcept;

// The texts of the language whose stored value is exactly storedValue
// (case-sensitive); nullptr for any other value.
const LanguageTexts* FindLanguage(std::string_view storedValue);

}  // namespace telvane
