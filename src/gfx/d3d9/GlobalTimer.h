// The frame clock: seconds from the high-resolution counter since the timer's start, frozen
// while paused. -1 when the machine has no high-resolution counter.
#pragma once

#include <cstdint>

namespace gfx::d3d9 {

class GlobalTimer {
 public:
  GlobalTimer();

  double Seconds() const;
  void Pause();
  void Resume();
  bool IsPaused() const { return paused_; }

 private:
  std::int64_t Ticks() const;

  std::int64_t frequency_ = 0;
  std::int64_t start_ = 0;
  std::int64_t pausedAt_ = 0;
  bool paused_ = false;
};

// The process's frame clock, shared by the message loop and the device host.
GlobalTimer& TheGlobalTimer();

}  // namespace gfx::d3d9
