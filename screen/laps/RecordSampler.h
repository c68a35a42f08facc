// Takes lap samples from the shared record (local and server modes). The record has no
// distance of the car along the lap (its TrackLapDistance is the track's length), so
// the sampler measures one: the steps of the car's world position summed since the lap
// began, from 0 at each new lap count or lap start time. The position comes with the
// host's scoring, a few times a second, so the distance moves in steps of some metres
// and starts each lap up to one step late.
#pragma once

#include <array>
#include <cstdint>

#include "screen/laps/LapTypes.h"
#include "shared/SharedTelemetryRecord.h"

namespace telvane {

class RecordSampler {
public:
    // The sample of this record, read at `atMs` on the tick clock and `unixMs` on the wall
    // clock; it lasts until the next call. Names are decoded only when their bytes change,
    // so a lap of samples costs no allocation.
    const LapSample& Sample(const SharedTelemetryRecord& record, std::uint32_t atMs, std::int64_t unixMs);

private:
    void Measure(const SharedTelemetryRecord& record);

    LapSample sample_;
    bool measuring_ = false;
    std::array<float, 3> position_{};
    SharedTelemetryRecord names_{};  // only the name fields: what sample_'s names were decoded from
};

}  // namespace telvane
