// The frame clock over QueryPerformanceCounter.
#include "gfx/d3d9/GlobalTimer.h"

#include <windows.h>

namespace gfx::d3d9 {

GlobalTimer::GlobalTimer() {
  LARGE_INTEGER frequency{};
  if (QueryPerformanceFrequency(&frequency)) frequency_ = frequency.QuadPart;
  start_ = Ticks();
}

std::int64_t GlobalTimer::Ticks() const {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

double GlobalTimer::Seconds() const {
  if (frequency_ <= 0) return -1;
  const std::int64_t now = paused_ ? pausedAt_ : Ticks();
  return static_cast<double>(now - start_) / static_cast<double>(frequency_);
}

void GlobalTimer::Pause() {
  if (paused_) return;
  pausedAt_ = Ticks();
  paused_ = true;
}

// The time spent paused is skipped: the clock goes on from where it stood.
void GlobalTimer::Resume() {
  if (!paused_) return;
  start_ += Ticks() - pausedAt_;
  paused_ = false;
}

GlobalTimer& TheGlobalTimer() {
  static GlobalTimer timer;
  return timer;
}

}  // namespace gfx::d3d9
