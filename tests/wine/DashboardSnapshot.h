// A panel's dashboard and history pages as Linux's chromium shows them, one load at a
// time: tests/wine/dashboard-snapshot.mjs and history-snapshot.mjs, run by node with the
// playwright-core of the build's copy of tests/browser (scripts/test-windows installs it
// there).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

using TableRows = std::vector<std::vector<std::string>>;

struct HistorySnapshot {
    struct Session {
        std::int64_t id = 0;
        std::vector<std::string> cells;  // date, track, vehicle, laps, best lap
    };
    struct Comparison {
        int charts = 0;                    // drawn
        std::vector<std::string> options;  // the laps to choose from
    };
    std::vector<Session> sessions;  // as the sessions page lists them, newest first
    // By session, for the newest three: the laps page's table and the compare page.
    std::map<std::int64_t, TableRows> laps;
    std::map<std::int64_t, Comparison> compare;
};

// Opens the sessions page of http://127.0.0.1:`port`/, then the laps and compare pages of
// its newest three sessions, each once it is ready; nothing when one never is, with what
// node and chromium said in `error`.
std::optional<HistorySnapshot> LoadHistoryPages(std::uint16_t port, std::string& error);

}  // namespace telvane::testing
