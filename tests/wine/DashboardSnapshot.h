// A panel's dashboard as Linux's chromium shows it, one load of the page at a time:
// tests/wine/dashboard-snapshot.mjs, run by node with the playwright-core of the build's
// copy of tests/browser (scripts/test-windows installs it there).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace telvane::testing {

struct DashboardSnapshot {
    std::int64_t seq = -1;  // the number of the panel's message the page shows
    std::string banner;     // what the page says above the fields: empty while the car is live
    std::map<std::string, std::string> texts;  // field key -> its text

    // The field's text; a field the page lacks reads as a text no panel shows.
    std::string Text(const std::string& key) const;
};

// Opens http://127.0.0.1:`port`/ in chromium and waits until the page is in `state` (its
// own: live, stopped, offline); nothing when it never gets there, with what node and
// chromium said in `error`.
std::optional<DashboardSnapshot> LoadDashboard(std::uint16_t port, const std::string& state, std::string& error);

}  // namespace telvane::testing
