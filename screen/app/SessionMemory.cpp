#include "screen/app/SessionMemory.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <span>

#include "screen/app/LapSampleFromReading.h"
#include "screen/history/SessionReader.h"
#include "screen/laps/LapSelection.h"

namespace telvane {
namespace {

// The strategy averages a few laps; older ones only take room.
constexpr std::size_t kStrategyLapsKept = 64;

}  // namespace

SessionMemory::SessionMemory(SessionMemoryOptions options) : options_(std::move(options)) {}

SessionMemory::~SessionMemory() = default;

void SessionMemory::Configure(SessionMemoryOptions options) { options_ = std::move(options); }

void SessionMemory::Retune(const SessionMemoryOptions& options) {
    const std::filesystem::path file = options_.file;
    options_ = options;
    options_.file = file;
    if (store_) store_->SetSizeCap(options_.sizeCapBytes);
    ChooseReference();
    if (lastMoment_) UpdateFigures(*lastMoment_);
}

void SessionMemory::Record(bool on) {
    if (on == recording()) return;
    if (!on) {
        store_.reset();  // closing writes what is still queued
        return;
    }
    SessionStoreOptions storeOptions;
    storeOptions.path = options_.file;
    storeOptions.sizeCapBytes = options_.sizeCapBytes;
    store_ = std::make_unique<SessionStore>(std::move(storeOptions));
    if (const SessionInfo* session = tracker_.Session()) store_->BeginSession(*session);
}

LapFuelFigures SessionMemory::FeedRecord(const SharedTelemetryRecord& record, std::int64_t unixMs) {
    if (!sampledAny_ || std::memcmp(&record, &sampledRecord_, sizeof record) != 0) {
        sampledRecord_ = record;
        sampledAny_ = true;
        Feed(recordSampler_.Sample(record, sampleAtMs_, unixMs));
    }
    return FuelFigures();
}

LapFuelFigures SessionMemory::FeedFrame(const Reading& metricReading, std::int64_t unixMs) {
    if (!sampledAny_ || metricReading != sampledReading_) {
        sampledReading_ = metricReading;
        sampledAny_ = true;
        FillLapSample(metricReading, frameSample_);
        frameSample_.AtMs = sampleAtMs_;
        frameSample_.UnixMs = unixMs;
        Feed(frameSample_);
    }
    return FuelFigures();
}

LapFuelFigures SessionMemory::FuelFigures() const {
    LapFuelFigures figures;
    if (const LapRecord* lap = tracker_.LastCompleteLap()) figures.LastCompleteLapUsed = lap->FuelUsed;
    figures.LapStartFuel = tracker_.CurrentLap().FuelStart();
    figures.LapStartCount = tracker_.CurrentLap().LapCount();
    return figures;
}

// A lap that ends with a session's start belongs to the session before.
void SessionMemory::Feed(const LapSample& sample) {
    const LapEvents events = tracker_.Feed(sample);
    if (events.LapEnded) LapEnded(*events.LapEnded);
    if (events.SessionStarted) SessionStarted(*events.SessionStarted);
    lastMoment_ = LiveMoment{sample.Fuel, sample.HasLapDistance, sample.AtMs};
    UpdateFigures(*lastMoment_);
}

void SessionMemory::LapEnded(const LapRecord& lap) {
    if (store_) store_->AddLap(lap);
    LapRecord& kept = strategyLaps_.emplace_back();
    kept = lap;
    kept.Trace = {};
    if (strategyLaps_.size() > kStrategyLapsKept) strategyLaps_.erase(strategyLaps_.begin());
    if (lap.Complete && !lap.Trace.empty()) lapLength_ = lap.Trace.back().Distance;
    if (IsGreenLap(lap) && (!sessionBest_ || lap.LapTime < sessionBest_->LapTime)) sessionBest_ = lap;
    ChooseReference();
}

void SessionMemory::SessionStarted(const SessionInfo& session) {
    if (store_) store_->BeginSession(session);
    strategyLaps_.clear();
    sessionBest_.reset();
    storedBest_.reset();
    lapLength_ = 0;
    if (store_) LoadStoredLaps(session);
    ChooseReference();
}

// Once a session, on the tick that begins it: two indexed queries on the read-only side.
// As many laps as the memory keeps, so a larger average needs no query either. A file
// another copy of the panel writes is sound to read.
void SessionMemory::LoadStoredLaps(const SessionInfo& session) {
    if (const StoreFailure failure = store_->failure(); failure != StoreFailure::None && failure != StoreFailure::InUse)
        return;
    try {
        SessionReader reader(options_.file);
        std::vector<StoredLap> last =
            reader.LastCompleteLaps(session.TrackName, session.VehicleName, static_cast<int>(kStrategyLapsKept));
        for (auto stored = last.rbegin(); stored != last.rend(); ++stored) strategyLaps_.push_back(std::move(stored->lap));
        if (std::optional<StoredLap> best = reader.BestLap(session.TrackName, session.VehicleName)) {
            storedBest_ = std::move(best->lap);
        }
    } catch (const std::exception&) {
        // A file the store has not made yet holds nothing; one it cannot use, it reports.
    }
}

void SessionMemory::ChooseReference() {
    const std::span<const LapRecord> session = sessionBest_ ? std::span(&*sessionBest_, 1) : std::span<const LapRecord>{};
    const LapRecord* reference = ReferenceLap(options_.reference, session, storedBest_ ? &*storedBest_ : nullptr);
    delta_ = reference ? LapDelta(reference->Trace, lapLength_) : LapDelta{};
}

// The plan is recomputed from the laps on every sample, as the tank drains; its average
// moves only when a lap ends. The delta runs only on a lap that may still be complete.
void SessionMemory::UpdateFigures(const LiveMoment& moment) {
    const LapInProgress& lap = tracker_.CurrentLap();
    FuelLive live{moment.fuel, std::nullopt};
    if (moment.hasLapDistance && lapLength_ > 0) live.LapProgress = std::clamp(lap.LastDistance() / lapLength_, 0.0f, 1.0f);
    figures_.outlook = PlanFuel(strategyLaps_, live, options_.strategy);
    figures_.delta.reset();
    if (moment.hasLapDistance && lap.MayComplete()) figures_.delta = delta_.At(lap.LastDistance(), lap.ElapsedAt(moment.atMs));
}

StoreFailureReport SessionMemory::storeFailure() const {
    if (!store_ || store_->failure() == StoreFailure::None) return {};
    return store_->failureReport();
}

SessionStoreCounts SessionMemory::storeCounts() const { return store_ ? store_->counts() : SessionStoreCounts{}; }

}  // namespace telvane
