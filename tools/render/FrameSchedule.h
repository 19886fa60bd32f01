// The render tool's clock: frame moves every 30 ms from 0, as the player's normal priority
// gives them, with one extra step landing exactly on each time a frame is wanted.
#pragma once

#include <cstdint>

namespace render {

// Walks the clock forward. Times come from whole frame numbers, not from summing 0.03, so
// that a long run does not drift and the same time always sees the same frames before it.
class FrameSchedule {
 public:
  // Calls step(t) for every frame time after the last one stepped, up to `until`, and for
  // `until` itself last. An `until` not after the last step calls nothing.
  template <typename Step>
  void AdvanceTo(double until, Step&& step) {
    if (started_ && until <= last_) return;
    while (GridTime(next_) < until) Take(GridTime(next_++), step);
    Take(until, step);
    // A wanted time that sits on the grid is that grid frame; the grid resumes after it.
    while (GridTime(next_) <= until) ++next_;
  }

 private:
  // Frame k at k * 30 ms, rounded once, so a time given as "0.06" is frame 2 exactly.
  static double GridTime(std::uint64_t frame) { return static_cast<double>(frame * 3) / 100.0; }

  template <typename Step>
  void Take(double t, Step& step) {
    step(t);
    last_ = t;
    started_ = true;
  }

  std::uint64_t next_ = 0;
  double last_ = 0;
  bool started_ = false;
};

}  // namespace render
