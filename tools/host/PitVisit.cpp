/*
 * Steps a car through the stages of a pit stop from its place on the lap and the time passed. Plan
 * only arms the visit, and Update starts it later; each call of Update moves on by at most one
 * stage, which SpeedCap then turns into a speed limit.
 */
#include "tools/host/PitVisit.h"

#include "tools/host/Track.h"

#include <algorithm>

namespace telvane {

void PitVisit::Plan(double seconds) {
    planned_ = true;
    standSeconds_ = seconds;
}

void PitVisit::StandNow(double seconds) {
    planned_ = false;
    stage_ = Stage::Stopped;
    standLeft_ = seconds;
}

void PitVisit::Update(double travelled, double seconds) {
    const double onLap = track::OnLap(travelled);
    switch (stage_) {
    case Stage::Racing:
        // Past the box a plan waits for the next lap.
        if (planned_ && onLap >= track::kPitEntry && onLap < track::kPitBox) {
            planned_ = false;
            stage_ = Stage::Entering;
        }
        break;
    case Stage::Entering:
        if (onLap >= track::kPitBox) {
            stage_ = Stage::Stopped;
            standLeft_ = standSeconds_;
        }
        break;
    case Stage::Stopped:
        standLeft_ -= seconds;
        if (standLeft_ <= 0.0) {
            stage_ = Stage::Leaving;
        }
        break;
    case Stage::Leaving:
        // A car at its box is already beyond the entry, so the upper bound keeps it Leaving until
        // it passes the exit.
        if (onLap >= track::kPitExit && onLap < track::kPitEntry) {
            stage_ = Stage::Racing;
        }
        break;
    }
}

double PitVisit::SpeedCap(double racingLimit) const {
    switch (stage_) {
    case Stage::Racing:
        return racingLimit;
    case Stage::Stopped:
        return 0.0;
    default:
        return std::min(racingLimit, track::kPitSpeedLimit);
    }
}

}  // namespace telvane
