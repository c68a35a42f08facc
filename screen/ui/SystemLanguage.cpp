#include "screen/ui/SystemLanguage.h"

#include "screen/core/Settings.h"
#include "screen/ui/MenuGroups.h"

namespace telvane {
namespace {

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace

std::string FirstRunLanguage(std::string_view localeName) {
    const std::string code = LowerAscii(localeName.substr(0, localeName.find_first_of("_-.@")));
    for (const LanguageItem& language : kLanguageItems) {
        if (language.isoCode == code) return std::string(language.storedValue);
    }
    return Settings{}.LanguageName;
}

}  // namespace telvane
