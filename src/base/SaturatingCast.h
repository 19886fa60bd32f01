// Float to integer conversions for values that come from documents: out-of-range values
// saturate and NaN gives 0, where a plain cast would be undefined behaviour.
#pragma once

#include <xmmintrin.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace base {

// Truncates toward zero like a cast, within the range of std::int32_t.
inline std::int32_t SaturatingTruncate(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// Truncates toward zero into 0 .. 255. Without branches: particle frames convert an alpha per
// sprite. maxss gives its second operand when the first is NaN, so NaN becomes 0.
inline std::uint8_t SaturatingByte(float value) {
  const __m128 low = _mm_max_ss(_mm_set_ss(value), _mm_setzero_ps());
  return static_cast<std::uint8_t>(_mm_cvttss_si32(_mm_min_ss(low, _mm_set_ss(255.0f))));
}

}  // namespace base
