// The language of a first run, when no settings file says one: the system's own when it
// is one of the eight, so a racer is greeted in a language they read. Free of any
// toolkit: the program asks the system at its edge and passes the locale's name in.
#pragma once

#include <string>
#include <string_view>

namespace telvane {

// The value Idioma stores for the locale named as "de_CH", "ca-ES", "ast_ES.UTF-8" or
// "nl_BE@euro" (only the language part counts, in any letter case); the default
// language, Spanish, for any other name, "C" and the empty one included.
std::string FirstRunLanguage(std::string_view localeName);

}  // namespace telvane
