// The panel's part in the team view: a publisher for its own car when it reads a local
// record, a watcher of the team, or both, as the settings say; rebuilt when those
// settings change. Everything here runs on the panel's thread and only hands work to the
// links' threads (screen/team/). The broker's password comes from the secret store,
// never from the settings file.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "screen/core/LanguageTexts.h"
#include "screen/core/PcWideLock.h"
#include "screen/core/Settings.h"
#include "screen/laps/LapTracker.h"
#include "screen/readings/Reading.h"
#include "screen/team/TeamPublisher.h"
#include "screen/team/TeamWatch.h"

namespace telvane {

inline constexpr std::string_view kTeamPasswordSecret = "team-broker";

// Who this panel is among the team's: this PC's name and the settings file's full path.
// Two panels are the same installation only when both are alike, as a panel started
// again is; a copy of the settings file on another PC, or another copy of the program
// here, is another.
std::string TeamInstallation(std::string_view hostName, const std::filesystem::path& settingsPath);

class TeamPanel {
public:
    // Its watcher's client id comes from `installation` (TeamInstallation) with the team
    // and car, so that its session on the broker is its own and waits for it from run to run.
    explicit TeamPanel(std::string installation) : installation_(std::move(installation)) {}

    // Starts, stops or restarts the links when the team settings changed since the last
    // call. `readsOwnRecord` is false on a relay client, which publishes nothing.
    void Follow(const Settings& settings, bool readsOwnRecord);
    // The next Follow starts the links anew even when the settings are the same, so that
    // a new password is used.
    void Reconnect() { config_.reset(); }

    // After each reading of the panel's own record: the live reading, each new complete
    // lap and the state, queued for the broker.
    void Publish(const Reading& reading, const LapTracker& laps, std::uint32_t tickMs, std::int64_t unixMs);
    // Takes what the watcher's link received.
    void Poll(std::uint32_t tickMs);

    bool publishing() const { return publisher_ != nullptr; }
    bool watching() const { return watch_ != nullptr; }
    const TeamWatch* watch() const { return watch_.get(); }
    // The team view for /api/team, its link's status in the language of `texts`; empty
    // when not watching.
    std::string ViewJson(std::uint32_t tickMs, const LanguageTexts& texts) const;
    // What keeps a link from the broker, for the notice area; nothing when all is well or off.
    std::optional<LinkStatus> Trouble() const;
    // The broker's address as the settings name it.
    const std::string& brokerHost() const { return config_ ? config_->options.host : kNoHost; }

private:
    static inline const std::string kNoHost;
    struct Config {
        bool publish = false;
        bool watch = false;
        std::string team;
        std::string car;
        MqttOptions options;
        int liveHz = 5;
        std::uint32_t staleMs = 5000;
        friend bool operator==(const Config&, const Config&) = default;
    };
    Config ConfigOf(const Settings& settings, bool readsOwnRecord) const;

    std::string installation_;
    std::optional<Config> config_;
    std::unique_ptr<TeamPublisher> publisher_;
    std::unique_ptr<PcWideLock> installationLock_;  // the watcher's client id: this copy speaks for the installation
    std::unique_ptr<TeamWatch> watch_;
    TeamState sentState_;
    bool stateSent_ = false;
    std::optional<std::pair<std::int64_t, std::int32_t>> lastLap_;  // session start and number
    std::deque<TeamLapTime> lastLaps_;
};

}  // namespace telvane
