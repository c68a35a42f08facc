// The lap the tracker is watching: the fuel it has burnt and taken on, the sums behind
// its averages and its trace so far. One object serves lap after lap, its trace keeping
// its room, so a sample costs no allocation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "screen/laps/LapTypes.h"

namespace telvane {

class LapInProgress {
public:
    LapInProgress(float traceSpacing, std::size_t traceReserve);

    // The lap begins with this sample; `fromStartLine` when the panel saw it cross the line.
    void Begin(const LapSample& first, bool fromStartLine);
    void Add(const LapSample& sample);
    // The panel's view of the lap has a hole: it can no longer be complete.
    void MarkBroken() { broken_ = true; }

    // The lap as it ended at `end`, the first sample beyond its end line: what the fuel
    // did up to that sample still belongs to this lap. Complete when it began at the start
    // line, `endLineSeen` (the lap count rose by one, with no hole), nothing broke it and
    // it never left real time. `out` keeps its trace's room from lap to lap.
    void Finish(const LapSample& end, bool endLineSeen, LapRecord& out) const;
    // The lap as its last sample left it, never complete: the next sample belongs to
    // another session, and what it shows is none of this lap's business.
    void Abandon(LapRecord& out) const;

    std::int32_t Number() const { return number_; }
    std::int16_t LapCount() const { return lapCount_; }
    float LapStartTime() const { return lapStartTime_; }
    float FuelStart() const { return fuelStart_; }
    float LastDistance() const { return lastDistance_; }
    // Seconds since the lap began, on the tick clock its trace is timed by.
    float ElapsedAt(std::uint32_t atMs) const { return static_cast<float>(atMs - startAtMs_) / 1000.0f; }
    // Still on its way to being complete: begun at the line, no hole, never out of real time.
    bool MayComplete() const { return fromStartLine_ && !broken_ && !garage_; }

private:
    void Burn(float fuel, float& burnt, float& refuelled) const;
    // The end: its fuel, tick time and pit flag, and the host's lap time when it gave one.
    void FinishAt(float fuel, std::uint32_t atMs, bool inPits, double hostLapTime, LapRecord& out) const;

    float traceSpacing_;
    std::int32_t number_ = 0;
    std::int16_t lapCount_ = 0;
    float lapStartTime_ = 0;
    std::uint32_t startAtMs_ = 0;
    bool fromStartLine_ = false;
    bool broken_ = false;
    bool garage_ = false;
    bool outLap_ = false;
    float fuelStart_ = 0;
    float lastFuel_ = 0;
    std::uint32_t lastAtMs_ = 0;
    bool lastInPits_ = false;
    float burnt_ = 0;
    float refuelled_ = 0;
    float lastDistance_ = 0;
    float topSpeed_ = 0;
    std::uint32_t samples_ = 0;
    std::array<double, kLapWheels> tyreTempSum_{};  // all three zones
    std::array<double, kLapWheels> pressureSum_{};
    std::array<double, kLapWheels> brakeTempSum_{};
    std::array<float, kLapWheels> wear_{};
    std::vector<TracePoint> trace_;
};

}  // namespace telvane
