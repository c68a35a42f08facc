#include "screen/web/ApiQuery.h"

namespace telvane {
namespace {

// Enough for any id SQLite gives (up to 2^63 - 1) without overflowing on the way.
constexpr std::size_t kMaxDigits = 18;

}  // namespace

ApiTarget SplitTarget(std::string_view target) {
    const std::size_t mark = target.find('?');
    if (mark == std::string_view::npos) return {target, {}};
    return {target.substr(0, mark), target.substr(mark + 1)};
}

std::optional<std::int64_t> OnlyNumberParameter(std::string_view query, std::string_view name, std::int64_t max) {
    if (query.size() > kMaxApiQueryBytes || query.size() <= name.size() + 1) return std::nullopt;
    if (query.substr(0, name.size()) != name || query[name.size()] != '=') return std::nullopt;
    const std::string_view digits = query.substr(name.size() + 1);
    if (digits.size() > kMaxDigits) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > max) return std::nullopt;
    return value;
}

}  // namespace telvane
