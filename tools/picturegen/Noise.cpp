// Value noise from an integer hash with smooth interpolation.
#include "picturegen/Noise.h"

#include <cmath>

namespace picturegen {
namespace {

// Smooth ramp 6t⁵ − 15t⁴ + 10t³: 0 at t = 0, 1 at t = 1, 0.5 at t = 0.5, with flat slope and
// curvature at both ends, so the noise has no visible creases at lattice points.
float Fade(float t) {
  return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace

// Lattice value for integer point (x, y), mixed with the seed so different seeds give different
// fields.
float Noise::Hash(std::int32_t x, std::int32_t y) const {
  std::uint32_t h =
      seed_ ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^ (static_cast<std::uint32_t>(y) * 0xd8163841u);
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Keeps the low 24 bits and divides by 2²⁴ − 1, so the result lies in [0, 1] inclusive.
  return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}

float Noise::Value1(float x) const {
  // Floor rather than truncation keeps negatives right: x = −0.25 gives cell −1 and fraction 0.75.
  const float fx = std::floor(x);
  const auto ix = static_cast<std::int32_t>(fx);
  const float t = Fade(x - fx);
  return Hash(ix, 0) * (1 - t) + Hash(ix + 1, 0) * t;
}

float Noise::Value2(float x, float y) const {
  const float fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
  const float tx = Fade(x - fx), ty = Fade(y - fy);
  const float top = Hash(ix, iy) * (1 - tx) + Hash(ix + 1, iy) * tx;
  const float bottom = Hash(ix, iy + 1) * (1 - tx) + Hash(ix + 1, iy + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

// Needs octaves ≥ 1; with none, total stays 0. Each octave moves x by a non-exact doubling plus an
// offset, so the octaves' lattices do not line up.
float Noise::Fbm1(float x, int octaves) const {
  float sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += Value1(x) * amplitude;
    total += amplitude;
    x = x * 2.03f + 17.0f;
    amplitude *= 0.5f;
  }
  return sum / total;
}

float Noise::Fbm2(float x, float y, int octaves) const {
  float sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += Value2(x, y) * amplitude;
    total += amplitude;
    x = x * 2.01f + 31.0f;
    y = y * 2.01f + 7.0f;
    amplitude *= 0.5f;
  }
  return sum / total;
}

float Noise::Ridged1(float x, int octaves) const {
  float sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    // Folds the noise so its middle value becomes the peak: n = 0.5 gives 1, n = 0 or 1 gives 0, n
    // = 0.75 gives 0.5, squared to 0.25 on the next line.
    const float crest = 1 - std::fabs(Value1(x) * 2 - 1);
    sum += crest * crest * amplitude;
    total += amplitude;
    x = x * 2.07f + 11.0f;
    amplitude *= 0.48f;
  }
  return sum / total;
}

}  // namespace picturegen
