// The settings reader: one key's text, or the caller's default when it has none.
#pragma once

#include "screen/core/IniFile.h"

#include <string>
#include <string_view>

namespace telvane {

// An empty default stands for "-1", so callers that pass one recognise a missing key by
// that result. A missing file, section or key and an empty value all give the default.
std::string ReadIniValue(const IniFile& file, std::string_view section, std::string_view key,
                         std::string_view fallback);

}  // namespace telvane
