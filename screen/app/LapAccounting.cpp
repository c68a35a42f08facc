// The lap tracker's feed: the record's samples in local and server modes, the frame's on
// a client, and the figures the readings cycle shows.
#include "screen/app/TelvaneApp.h"

#include <QDateTime>

#include <cstring>

#include "screen/app/LapSampleFromReading.h"

namespace telvane {

// A record or frame like the last one brings no new sample: the host publishes many
// times a second while it drives and not at all while it is paused, so a pause longer
// than the tracker's bound leaves a hole in the lap, as it should: the lap's times would
// be no lap's.
LapFuelFigures TelvaneApp::TrackLaps(const Reading& reading) {
    const std::uint32_t at = lapSampleAtMs_;
    const std::int64_t unixMs = QDateTime::currentMSecsSinceEpoch();
    if (settings_.ConnectionMode == ConnectionMode::Client) {
        if (!sampledAny_ || reading != sampledReading_) {
            sampledReading_ = reading;
            FillLapSample(reading, frameSample_);
            frameSample_.AtMs = at;
            frameSample_.UnixMs = unixMs;
            laps_.Feed(frameSample_);
        }
    } else if (!sampledAny_ || std::memcmp(&recordCopy_, &sampledRecord_, sizeof recordCopy_) != 0) {
        sampledRecord_ = recordCopy_;
        laps_.Feed(recordSampler_.Sample(recordCopy_, at, unixMs));
    }
    sampledAny_ = true;
#ifdef TELVANE_TEAM_VIEW
    if (settings_.ConnectionMode != ConnectionMode::Client) team_.Publish(reading, laps_, at, unixMs);
#endif

    LapFuelFigures figures;
    if (const LapRecord* lap = laps_.LastCompleteLap()) figures.LastCompleteLapUsed = lap->FuelUsed;
    figures.LapStartFuel = laps_.CurrentLap().FuelStart();
    figures.LapStartCount = laps_.CurrentLap().LapCount();
    return figures;
}

}  // namespace telvane
