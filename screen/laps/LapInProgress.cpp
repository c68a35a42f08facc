#include "screen/laps/LapInProgress.h"

#include <algorithm>

namespace telvane {

LapInProgress::LapInProgress(float traceSpacing, std::size_t traceReserve) : traceSpacing_(traceSpacing) {
    trace_.reserve(traceReserve);
}

void LapInProgress::Begin(const LapSample& first, bool fromStartLine) {
    number_ = first.LapCount + 1;
    lapCount_ = first.LapCount;
    lapStartTime_ = first.LapStartTime;
    startAtMs_ = first.AtMs;
    fromStartLine_ = fromStartLine;
    broken_ = false;
    garage_ = false;
    outLap_ = first.InPits;
    fuelStart_ = first.Fuel;
    lastFuel_ = first.Fuel;
    burnt_ = 0;
    refuelled_ = 0;
    topSpeed_ = 0;
    samples_ = 0;
    tyreTempSum_.fill(0);
    pressureSum_.fill(0);
    brakeTempSum_.fill(0);
    trace_.clear();
    Add(first);
}

// Fuel that goes down was burnt; fuel that goes up was put in, and is not burnt back.
void LapInProgress::Burn(float fuel, float& burnt, float& refuelled) const {
    if (fuel < lastFuel_) {
        burnt += lastFuel_ - fuel;
    } else {
        refuelled += fuel - lastFuel_;
    }
}

void LapInProgress::Add(const LapSample& s) {
    Burn(s.Fuel, burnt_, refuelled_);
    lastFuel_ = s.Fuel;
    lastAtMs_ = s.AtMs;
    lastInPits_ = s.InPits;
    garage_ = garage_ || !s.InRealtime;
    topSpeed_ = std::max(topSpeed_, s.SpeedKmh);
    ++samples_;
    for (std::size_t w = 0; w < kLapWheels; ++w) {
        tyreTempSum_[w] += double{s.TyreTemp[w * 3]} + s.TyreTemp[w * 3 + 1] + s.TyreTemp[w * 3 + 2];
        pressureSum_[w] += s.TyrePressure[w];
        brakeTempSum_[w] += s.BrakeTemp[w];
    }
    wear_ = s.TyreWear;
    if (!s.HasLapDistance) return;
    // Points only ever go forward: a distance short of the last point adds nothing.
    if (trace_.empty() || s.LapDistance >= trace_.back().Distance + traceSpacing_) {
        trace_.push_back({s.LapDistance, static_cast<float>(s.AtMs - startAtMs_) / 1000.0f, s.SpeedKmh, s.EngineRpm,
                          static_cast<std::int8_t>(std::clamp<std::int16_t>(s.Gear, -128, 127)), s.Throttle, s.Brake,
                          s.Steering});
    }
    lastDistance_ = s.LapDistance;
}

void LapInProgress::Finish(const LapSample& end, bool endLineSeen, LapRecord& out) const {
    out.Garage = garage_ || !end.InRealtime;
    out.Complete = fromStartLine_ && endLineSeen && !broken_ && !out.Garage;
    FinishAt(end.Fuel, end.AtMs, end.InPits, endLineSeen ? end.LastLapTime : 0, out);
}

void LapInProgress::Abandon(LapRecord& out) const {
    out.Garage = garage_;
    out.Complete = false;
    FinishAt(lastFuel_, lastAtMs_, lastInPits_, 0, out);
}

void LapInProgress::FinishAt(float fuel, std::uint32_t atMs, bool inPits, double hostLapTime, LapRecord& out) const {
    out.Number = number_;
    out.InLap = inPits;
    out.OutLap = outLap_;
    out.LapTime = hostLapTime > 0 ? hostLapTime : static_cast<double>(atMs - startAtMs_) / 1000.0;
    out.FuelStart = fuelStart_;
    out.FuelEnd = fuel;
    out.FuelUsed = burnt_;
    out.Refuelled = refuelled_;
    Burn(fuel, out.FuelUsed, out.Refuelled);
    const double count = samples_;
    for (std::size_t w = 0; w < kLapWheels; ++w) {
        out.TyreTempAverage[w] = static_cast<float>(tyreTempSum_[w] / (3 * count));
        out.TyrePressureAverage[w] = static_cast<float>(pressureSum_[w] / count);
        out.BrakeTempAverage[w] = static_cast<float>(brakeTempSum_[w] / count);
    }
    out.TyreWearEnd = wear_;
    out.TopSpeedKmh = topSpeed_;
    if (out.Complete) {
        out.Trace.assign(trace_.begin(), trace_.end());
    } else {
        out.Trace.clear();
    }
}

}  // namespace telvane
