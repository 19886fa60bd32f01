// The camera's drift: eased glides between random points of the picture with short rests.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/CrtRandom.h"
#include "layers/DSM_Camera.h"
#include "resources/RenderContext.h"

namespace {

// Single precision, as the easing has always used.
constexpr float kPi = 3.1415927f;
constexpr float kRestLength = 0.5f;
constexpr float kShortestMove = 5.0f;

enum MotionSlot { kXStart, kXTarget, kYStart, kYTarget, kSegmentStart, kSegmentEnd };

// A uniform draw in -1..1.
float RandomPosition() {
  return 2.0f * static_cast<float>(base::Rand()) / base::kRandMax - 1.0f;
}

}  // namespace

bool DSM_Camera::StartMotion() {
  const bool wasRunning = running.Value() == 1;
  running.SetValue(1, nullptr);
  std::fill(std::begin(motionState), std::end(motionState), 0.0f);
  return wasRunning;
}

void DSM_Camera::FrameMove(float seconds) {
  speed.Advance(seconds);
  float z = 1.0f, px = 0.0f, py = 0.0f;
  if (motion.Value() != 0 && running.Value() == 1) {
    float* state = motionState;
    const float c = static_cast<float>(speed.AccumulatedTime());
    if (c >= state[kSegmentEnd]) {
      state[kSegmentStart] = c;
      state[kXStart] = state[kXTarget];
      state[kYStart] = state[kYTarget];
      const int r = base::Rand();
      if (r % 2 == 0) {
        state[kSegmentEnd] = c + kRestLength;
      } else {
        state[kXTarget] = RandomPosition();
        state[kYTarget] = RandomPosition();
        state[kSegmentEnd] = c + kShortestMove + 2.0f * static_cast<float>(base::Rand()) / base::kRandMax;
      }
    }
    const float length = state[kSegmentEnd] - state[kSegmentStart];
    // A clock so large that float cannot tell the segment's ends apart lands on the target.
    const float e =
        length > 0.0f ? (1.0f - std::cos(kPi * (c - state[kSegmentStart]) / length)) / 2.0f : 1.0f;
    z = zoom.Derived();
    px = state[kXStart] + e * (state[kXTarget] - state[kXStart]);
    py = state[kYStart] + e * (state[kYTarget] - state[kYStart]);
  }
  resources::TheRenderContext().SetCamera(z, px, py);
}
