// One car's visit to the pit lane: it turns in at the pit entry, drives to its box at
// the speed limit, stands there a while and drives out past the pit exit.
#pragma once

namespace telvane {

class PitVisit {
public:
    enum class Stage { Racing, Entering, Stopped, Leaving };

    // The next pass of the pit entry turns in; the car then stands `seconds` at its box.
    void Plan(double seconds);
    // Stands at the box now, for `seconds` (a car that starts in its garage).
    void StandNow(double seconds);
    // Moves the stage on for a car at `travelled` metres, `seconds` after the last call.
    void Update(double travelled, double seconds);

    Stage Current() const { return stage_; }
    bool Planned() const { return planned_; }
    bool InPits() const { return stage_ != Stage::Racing; }
    // The highest speed allowed now, m/s: the pit limit in the lane, 0 at the box.
    double SpeedCap(double racingLimit) const;

private:
    Stage stage_ = Stage::Racing;
    bool planned_ = false;
    double standSeconds_ = 0.0;
    double standLeft_ = 0.0;
};

}  // namespace telvane
