// A speed (a scaled unsigned value) with its own animation clock.
#pragma once

#include "parameters/UINTSclaleTo.h"

// The clock advances by the elapsed time times the speed, long pauses counting as 0.2 seconds.
class MediaSpeedParam : public UINTSclaleTo<float> {
 public:
  static constexpr double kLongestStep = 0.2;

  using UINTSclaleTo<float>::UINTSclaleTo;

  // `time` is the player's clock in seconds. A time earlier than the last one restarts the
  // clock from there without a step.
  void Advance(double time);
  // Clock and last time back to 0, as at the start of an animation that loops.
  void RestartClock() {
    accumulated_ = 0;
    lastTime_ = 0;
    lastStep_ = 0;
  }

  float Speed() const { return Derived(); }
  // The owner's animation time. Kept in double so that it still moves after days of running.
  double AccumulatedTime() const { return accumulated_; }
  double LastStep() const { return lastStep_; }
  double LastTime() const { return lastTime_; }

 private:
  double lastStep_ = 0;
  double accumulated_ = 0;
  double lastTime_ = 0;
};
