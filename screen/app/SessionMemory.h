// The session memory as the application owns it: the lap tracker fed with what each
// cycle reads, the session file it records into, and what the laps tell the driver, the
// fuel strategy and the live delta. No Qt; the application hands it the samples' times.
//
// A panel that reads the local record (no connection, or a relay server) records: a new
// session at the tracker's session event and every lap that ends, through the store's
// queue, so the tick never waits on the disk. A relay client records nothing (its frames
// carry no lap distance, so its laps would have no trace) and reads nothing from the file;
// its strategy rests on the laps it has seen itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "screen/history/SessionStore.h"
#include "screen/history/StoreFailure.h"
#include "screen/laps/FuelStrategy.h"
#include "screen/laps/LapDelta.h"
#include "screen/laps/LapTracker.h"
#include "screen/laps/RecordSampler.h"
#include "screen/laps/ReferenceLap.h"
#include "screen/readings/LapFuel.h"
#include "screen/readings/Reading.h"
#include "shared/SharedTelemetryRecord.h"

namespace telvane {

struct SessionMemoryOptions {
    std::filesystem::path file;  // the session file (SessionFilePath)
    std::int64_t sizeCapBytes = kDefaultSessionFileCapBytes;
    FuelStrategyOptions strategy;
    DeltaReference reference = DeltaReference::SessionBest;
};

// What the strategy window and the dashboard show, in litres and seconds.
struct SessionFigures {
    FuelOutlook outlook;
    std::optional<double> delta;  // seconds behind the reference lap (negative: ahead)
};

class SessionMemory {
public:
    explicit SessionMemory(SessionMemoryOptions options = {});
    ~SessionMemory();
    SessionMemory(const SessionMemory&) = delete;
    SessionMemory& operator=(const SessionMemory&) = delete;

    // Before the first sample: the settings' options and the file.
    void Configure(SessionMemoryOptions options);
    // While it runs, the settings changed: the strategy and the delta's reference apply at
    // once, the cap from the next lap written; the file stays (options.file is not read).
    void Retune(const SessionMemoryOptions& options);
    // Records into the file from now on (the store opens it on its own thread), or stops
    // recording, writing what is still queued. A session already begun is recorded from
    // its next lap.
    void Record(bool on);
    bool recording() const { return store_ != nullptr; }

    // The tick time of the cycle's reading, read where the cycle starts.
    void SampleAt(std::uint32_t tickMs) { sampleAtMs_ = tickMs; }
    std::uint32_t sampledAt() const { return sampleAtMs_; }
    // The cycle's reading: the shared record (local and server modes) or a received
    // frame's reading in metric units (client). One like the last brings no new sample:
    // the host publishes many times a second while it drives and not at all while it is
    // paused. `unixMs`: the wall clock, for a session's start.
    LapFuelFigures FeedRecord(const SharedTelemetryRecord& record, std::int64_t unixMs);
    LapFuelFigures FeedFrame(const Reading& metricReading, std::int64_t unixMs);
    // One sample, whatever its source; what the tracker says goes to the store, the
    // strategy and the delta.
    void Feed(const LapSample& sample);

    const LapTracker& laps() const { return tracker_; }
    const SessionFigures& figures() const { return figures_; }
    // Why the file is not recorded into; kind None while it is, or while not recording.
    StoreFailureReport storeFailure() const;
    // Laps the store has written, for tests and the debug window.
    SessionStoreCounts storeCounts() const;

private:
    LapFuelFigures FuelFigures() const;
    void LapEnded(const LapRecord& lap);
    void SessionStarted(const SessionInfo& session);
    void LoadStoredLaps(const SessionInfo& session);
    void ChooseReference();
    // What of the last sample the figures are made of.
    struct LiveMoment {
        float fuel = 0;
        bool hasLapDistance = false;
        std::uint32_t atMs = 0;
    };
    void UpdateFigures(const LiveMoment& moment);

    SessionMemoryOptions options_;
    LapTracker tracker_;
    std::unique_ptr<SessionStore> store_;

    // the samples' sources, and what the last sample was taken from
    RecordSampler recordSampler_;
    std::uint32_t sampleAtMs_ = 0;
    bool sampledAny_ = false;
    SharedTelemetryRecord sampledRecord_{};
    Reading sampledReading_;
    LapSample frameSample_;

    // the strategy's laps: this car's last stored ones, then this session's, oldest first,
    // without their traces
    std::vector<LapRecord> strategyLaps_;
    // the delta: the session's best green lap and the stored best (loaded whichever the
    // reference, so a change of reference needs no query), with their traces
    std::optional<LapRecord> sessionBest_;
    std::optional<LapRecord> storedBest_;
    float lapLength_ = 0;  // metres, from the last complete lap's trace; 0 until one
    LapDelta delta_;
    std::optional<LiveMoment> lastMoment_;
    SessionFigures figures_;
};

}  // namespace telvane
