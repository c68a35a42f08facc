/*
 * Holds the part of the named mapping that is the same on each platform: the order in which
 * mapping and liveness token are taken and let go, while the system calls sit behind
 * CreateMapping, OpenMapping and ReleaseMapping.
 */
#include "shared/NamedMapping.h"

#include <cstdlib>
#include <cstring>

namespace telvane {

std::string RecordMappingName() {
    const char* chosen = std::getenv(kMappingNameVariable);
    return (chosen != nullptr && *chosen != '\0') ? std::string(chosen) : std::string(kMappingName);
}

bool MappingWriter::Create(const std::string& name) {
    if (IsOpen()) {
        return true;
    }
    // First: a reader that finds the mapping then finds the token.
    yielded_ = token_.Take(name) == TokenTake::Refused;
    // Only a refused token stops the writer here; other results go on to the mapping, with or
    // without a token.
    if (yielded_ || !CreateMapping(name)) {
        token_.Release();
        return false;
    }
    return true;
}

void MappingWriter::Release() {
    // The mapping goes first because the POSIX release still consults the held token before
    // removing the name.
    ReleaseMapping();
    token_.Release();
}

bool MappingReader::Open(const std::string& name) {
    if (IsOpen()) {
        return true;
    }
    if (!OpenMapping(name)) {
        return false;
    }
    probe_.Open(name);  // none: a writer from before the token
    return true;
}

void MappingReader::Release() {
    ReleaseMapping();
    probe_.Release();
}

bool MappingReader::CopyTo(SharedTelemetryRecord& out) const {
    if (view_ == nullptr) {
        return false;
    }
    std::memcpy(&out, view_, sizeof out);
    return true;
}

}  // namespace telvane
