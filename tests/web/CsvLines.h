// The lines of a download as the server writes it, CRLF between them.
#pragma once

#include <string>
#include <vector>

namespace telvane::testing {

inline std::vector<std::string> CsvLines(const std::string& csv) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < csv.size();) {
        const std::size_t end = csv.find("\r\n", at);
        lines.push_back(csv.substr(at, end - at));
        at = end == std::string::npos ? csv.size() : end + 2;
    }
    return lines;
}

}  // namespace telvane::testing
