// Two neighbouring floats (x and y of a vector, or a width and height) in the low lanes of an
// SSE register, and back: the particle loops work on both axes at once.
#pragma once

#include <emmintrin.h>

#include <cstring>

namespace base {

inline __m128 LoadPair(const float* pair) {
  double bits;
  std::memcpy(&bits, pair, sizeof bits);
  return _mm_castpd_ps(_mm_set_sd(bits));
}

inline void StorePair(float* pair, __m128 value) {
  const double bits = _mm_cvtsd_f64(_mm_castps_pd(value));
  std::memcpy(pair, &bits, sizeof bits);
}

}  // namespace base
