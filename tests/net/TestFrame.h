// A frame as a server sends it, for tests of the client's side.
#pragma once

#include <cstdio>
#include <string>

namespace telvane::testing {

// The six-digit length field L = body length + 8, a NUL, then `body`.
inline std::string Frame(const std::string& body) {
    char field[8];
    std::snprintf(field, sizeof field, "%06zu", body.size() + 8);
    return std::string(field) + '\0' + body;
}

}  // namespace telvane::testing
