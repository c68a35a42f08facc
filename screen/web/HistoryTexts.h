// The words and units of the history and team pages, in the panel's language and unit system,
// as the JSON of /api/texts: the panel hands it to the server whenever either changes.
#pragma once

#include <string>
#include <string_view>

#include "screen/core/LanguageTexts.h"

namespace telvane {

// {"w":{key:text,...},"locale":"ca-ES","imperial":bool,"decimal":".","units":{...},
// "factor":{...}}: the pages write dates as the language's locale does, multiply a stored
// metric value by its factor (temperatures: then add "tempOffset") and write the unit
// after it.
std::string HistoryTextsJson(const LanguageTexts& texts, std::string_view localeTag, bool imperial,
                             char decimalSeparator);

}  // namespace telvane
