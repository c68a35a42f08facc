// The history endpoints' query strings, read strictly: a request names exactly the one
// parameter its endpoint takes, once, as plain decimal digits within a bound. Anything
// else (other names, repeats, signs, escapes, spaces, overlong text) is no valid request,
// so no text from a request ever goes further than this.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace telvane {

// Longer queries are refused unread.
inline constexpr std::size_t kMaxApiQueryBytes = 64;

struct ApiTarget {
    std::string_view path;   // up to the first '?'
    std::string_view query;  // after it; empty without one
};

ApiTarget SplitTarget(std::string_view target);

// The value of a query that is exactly "name=digits" with the number in 0..max; nothing
// for any other query.
std::optional<std::int64_t> OnlyNumberParameter(std::string_view query, std::string_view name, std::int64_t max);

}  // namespace telvane
