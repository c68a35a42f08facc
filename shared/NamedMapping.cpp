#include "shared/NamedMapping.h"

#include <cstdlib>
#include <cstring>

namespace telvane {

std::string RecordMappingName() {
    const char* chosen = std::getenv(kMappingNameVariable);
    return (chosen != nullptr && *chosen != '\0') ? std::string(chosen) : std::string(kMappingName);
}

bool MappingReader::CopyTo(SharedTelemetryRecord& out) const {
    if (view_ == nullptr) {
        return false;
    }
    std::memcpy(&out, view_, sizeof out);
    return true;
}

}  // namespace telvane
