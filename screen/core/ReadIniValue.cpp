#include "screen/core/ReadIniValue.h"

namespace telvane {

std::string ReadIniValue(const IniFile& file, std::string_view section, std::string_view key,
                         std::string_view fallback) {
    if (fallback.empty()) fallback = "-1";
    const std::optional<std::string> value = file.Read(section, key);
    return value && !value->empty() ? *value : std::string(fallback);
}

}  // namespace telvane
