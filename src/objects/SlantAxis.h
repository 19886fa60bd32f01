// The slanted up axis of rays, grass blades and flowers: (1 / tan(180 - angle), 1, 0) for an
// axis at `angle` degrees from the horizontal. Angles are taken modulo 180 and kept within
// [1, 179], so a horizontal axis from a document never makes an infinite vertex.
#pragma once

#include <algorithm>
#include <cmath>

namespace sprites {

inline constexpr float kPi = 3.141592654f;

inline float DegreesToRadians(float degrees) {
  return degrees * (kPi / 180.0f);
}

// The angle reduced modulo 180 into [1, 179]; NaN gives 90 (upright).
inline float KeepSlanted(float degrees) {
  if (std::isnan(degrees) || std::isinf(degrees)) return 90.0f;
  float reduced = std::fmod(degrees, 180.0f);
  if (reduced < 0) reduced += 180.0f;
  return std::clamp(reduced, 1.0f, 179.0f);
}

// The x slot of the up axis of an axis at `angle` degrees.
inline float SlantX(float angle) {
  return 1.0f / std::tan(DegreesToRadians(180.0f - KeepSlanted(angle)));
}

}  // namespace sprites
