// Value noise from the integer hash.
#include "base/Noise.h"

#include <cmath>
#include <cstdint>

namespace base {
namespace {

// Single precision, as the easing has always used.
constexpr float kPi = 3.1415927f;

// x truncated towards zero into 32 bits, kept defined for values that do not fit.
int TruncatedToInt(float x) {
  if (!(x >= -2147483648.0f && x < 2147483648.0f)) return INT32_MIN;
  return static_cast<int>(x);
}

}  // namespace

float NoiseLattice(int n) {
  // Unsigned arithmetic wraps exactly as the 32-bit signed hash does on the machine.
  const std::uint32_t u = static_cast<std::uint32_t>(n);
  const std::uint32_t m = u ^ (u << 13);
  const std::uint32_t hashed = (m * (m * m * 15731u + 789221u) - 771171059u) & 0x7FFFFFFFu;
  return static_cast<float>(1.0 - static_cast<double>(hashed) / 1073741824.0);
}

float Noise1D(float x) {
  const int i = TruncatedToInt(x);
  const float t = (1.0f - std::cos((x - static_cast<float>(i)) * kPi)) * 0.5f;
  const int next = static_cast<int>(static_cast<std::uint32_t>(i) + 1u);
  return NoiseLattice(i) * (1.0f - t) + NoiseLattice(next) * t;
}

float FractalNoise(float x, float scale, float persistence, int octaves) {
  float sum = 0.0f;
  float amplitude = 1.0f;
  float frequency = 1.0f;
  for (int k = 0; k < octaves; ++k) {
    sum += amplitude * Noise1D(frequency * x / scale);
    amplitude *= persistence;
    frequency *= 2.0f;
  }
  return sum;
}

}  // namespace base
