// Float to integer conversions for values that come from documents: out-of-range values
// saturate and NaN gives 0, where a plain cast would be undefined behaviour.
#pragma once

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

// Truncates toward zero into 0 .. 255.
inline std::uint8_t SaturatingByte(float value) {
  if (!(value > 0.0f)) return 0;
  if (value >= 255.0f) return 255;
  return static_cast<std::uint8_t>(value);
}

}  // namespace base
