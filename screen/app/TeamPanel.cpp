#include "screen/app/TeamPanel.h"

#include <algorithm>

#include "screen/core/SecretStore.h"
#include "screen/core/TeamEntry.h"
#include "screen/core/Utf8Path.h"
#include "screen/team/ClientId.h"
#include "screen/team/TeamView.h"

namespace telvane {
namespace {

std::string StoredPassword() {
    const std::optional<SecretStore> store = SecretStore::ForUser();
    if (!store) return {};
    return store->Read(kTeamPasswordSecret).value_or(std::string());
}

TeamLive LiveOf(const Reading& r) {
    TeamLive live;
    live.Place = r.Place;
    live.LapCount = r.LapCount;
    live.SpeedKmh = static_cast<float>(r.SpeedKmh);
    live.EngineRpm = r.EngineRpm;
    live.Gear = r.Gear;
    live.Fuel = r.Fuel;
    live.LastLapTime = r.LastLapTime;
    live.BestLapTime = r.BestLapTime;
    live.InPits = r.InPits != 0;
    live.TyreTemp = r.TyreTemp;
    live.TyrePressure = r.TyrePressure;
    live.BrakeTemp = r.BrakeTemp;
    return live;
}

TeamLap LapOf(const LapRecord& record, std::int64_t sessionStart) {
    TeamLap lap;
    lap.SessionStartMs = sessionStart;
    lap.Number = record.Number;
    lap.LapTime = record.LapTime;
    lap.FuelUsed = record.FuelUsed;
    lap.TopSpeedKmh = record.TopSpeedKmh;
    lap.InLap = record.InLap;
    lap.OutLap = record.OutLap;
    lap.TyreTempAverage = record.TyreTempAverage;
    lap.BrakeTempAverage = record.BrakeTempAverage;
    return lap;
}

}  // namespace

std::string TeamInstallation(std::string_view hostName, const std::filesystem::path& settingsPath) {
    // Named the same way however it was given: relative to the current folder, through a link.
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(settingsPath, ec);
    if (ec) full = settingsPath;
    if (std::filesystem::path canonical = std::filesystem::weakly_canonical(full, ec); !ec) full = std::move(canonical);
    return std::string(hostName) + '\n' + PathToUtf8(full);
}

TeamPanel::Config TeamPanel::ConfigOf(const Settings& s, bool readsOwnRecord) const {
    Config c;
    const bool reachable = IsTeamName(s.TeamName) && !s.TeamBrokerHost.empty() && s.TeamBrokerPort.number().value_or(0) != 0;
    c.publish = reachable && s.TeamPublishing && readsOwnRecord && IsTeamName(s.TeamCar);
    c.watch = reachable && s.TeamWatching;
    if (!c.publish && !c.watch) return c;
    c.team = s.TeamName;
    c.car = s.TeamCar;
    c.options.host = s.TeamBrokerHost;
    c.options.port = *s.TeamBrokerPort.number();
    c.options.tls = s.TeamTls;
    c.options.caFile = s.TeamCaFile;
    c.options.username = s.TeamUser;
    // One watcher session on the broker for this installation, kept from run to run.
    c.options.clientId = WatcherClientId(s.TeamName, s.TeamCar, installation_);
    c.liveHz = s.TeamLiveHz;
    c.staleMs = static_cast<std::uint32_t>(std::clamp<int>(s.TeamStaleSeconds, 1, 600)) * 1000;
    return c;
}

void TeamPanel::Follow(const Settings& settings, bool readsOwnRecord) {
    Config wanted = ConfigOf(settings, readsOwnRecord);
    if (config_ == wanted) return;
    config_ = wanted;
    publisher_.reset();  // says offline first
    watch_.reset();
    installationLock_.reset();
    stateSent_ = false;
    lastLap_.reset();
    lastLaps_.clear();
    if (!wanted.publish && !wanted.watch) return;
    // A password never crosses a network in the clear, even when the settings file asks for it.
    const bool encrypted = wanted.options.tls || IsLoopbackHost(wanted.options.host);
    if (!wanted.options.username.empty() && encrypted) wanted.options.readPassword.read = StoredPassword;
    // A panel started twice on one settings file is the installation's only the first time.
    // The second publishes nothing: two publishers of one car mix their live messages up
    // for every watcher, and the one that closes says offline for the one still driving.
    // It watches under an id of its own, without the session, which stays the first one's:
    // two watchers under one id push each other off the broker over and over.
    installationLock_ = std::make_unique<PcWideLock>(wanted.options.clientId);
    const bool first = installationLock_->taken();
    if (wanted.publish && first) {
        publisher_ = std::make_unique<TeamPublisher>(TeamIdentity{wanted.team, wanted.car}, wanted.options, wanted.liveHz);
    }
    if (wanted.watch) {
        MqttOptions options = wanted.options;
        if (!first) options.clientId.clear();
        watch_ = std::make_unique<TeamWatch>(wanted.team, std::move(options), WatcherLimits{wanted.staleMs});
    }
}

void TeamPanel::Publish(const Reading& reading, const LapTracker& laps, std::uint32_t tickMs, std::int64_t unixMs) {
    if (!publisher_) return;
    publisher_->Live(LiveOf(reading), tickMs);

    const SessionInfo* session = laps.Session();
    const std::int64_t sessionStart = session != nullptr ? session->StartedUnixMs : 0;
    if (const LapRecord* lap = laps.LastCompleteLap()) {
        const std::pair<std::int64_t, std::int32_t> key{sessionStart, lap->Number};
        if (lastLap_ != key) {
            lastLap_ = key;
            publisher_->Lap(LapOf(*lap, sessionStart), unixMs);
            lastLaps_.push_back({lap->Number, lap->LapTime});
            while (lastLaps_.size() > kStateLaps) lastLaps_.pop_front();
        }
    }

    TeamState state;
    state.Online = true;
    state.Driver = reading.DriverName;
    state.Vehicle = reading.VehicleName;
    state.Track = reading.TrackName;
    state.SessionStartMs = sessionStart;
    state.BestLapTime = std::max(0.0f, reading.BestLapTime);
    state.LastLaps.assign(lastLaps_.begin(), lastLaps_.end());
    if (!stateSent_ || state != sentState_) {
        publisher_->State(state, unixMs);
        sentState_ = std::move(state);
        stateSent_ = true;
    }
}

void TeamPanel::Poll(std::uint32_t tickMs) {
    if (watch_) watch_->Poll(tickMs);
}

std::string TeamPanel::ViewJson(std::uint32_t tickMs, const LanguageTexts& texts) const {
    if (!watch_) return {};
    return TeamViewJson(watch_->watcher(), tickMs, LinkStatusText(texts, watch_->report().status, config_->options.host));
}

std::optional<LinkStatus> TeamPanel::Trouble() const {
    for (const LinkReport report : {publisher_ ? publisher_->report() : LinkReport{}, watch_ ? watch_->report() : LinkReport{}}) {
        if (report.status != LinkStatus::Off && report.status != LinkStatus::Connecting && report.status != LinkStatus::Connected) {
            return report.status;
        }
    }
    return std::nullopt;
}

}  // namespace telvane
