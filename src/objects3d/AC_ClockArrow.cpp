// A clock hand's angle from the local time.
#include "objects3d/AC_ClockArrow.h"

#include "base/Matrix.h"
#include "objects3d/LocalClock.h"
#include "render/DS_Frame.h"

namespace {
constexpr float kDegrees = 2 * 3.1415927f / 360;
}

void AC_ClockArrow::Animate(DS_Frame& frame) {
  // When Now() yields nothing, the angle keeps its last value.
  if (const auto now = objects3d::TheLocalClock().Now()) {
    if (hourFlag == 1) {
      // Example: 14:30 gives (2 + 0.5) × 30 = 75 degrees, and 30 min 15 s gives 30.25 × 6 = 181.5.
      angle = (static_cast<float>(now->hour % 12) + static_cast<float>(now->minute) / 60) * 30;
    } else {
      angle = (static_cast<float>(now->minute) + static_cast<float>(now->second) / 60) * 6;
    }
  }
  frame.combined = frame.local * base::MatrixRotationY(angle * kDegrees);
}
