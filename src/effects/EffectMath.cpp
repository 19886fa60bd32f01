// Shared effect computations.
#include "effects/EffectMath.h"

#include "base/Matrix.h"
#include "base/Noise.h"

namespace effects {

// Degrees are turned into radians before the rotation is built, so 180 gives kPi; only the given
// axis is nonzero before the turn.
base::Vector4 TurnedX(float degrees, float x) {
  return base::Transform({x, 0, 0, 0}, base::MatrixRotationZ(degrees * kPi / 180.0f));
}

base::Vector4 TurnedY(float degrees, float y) {
  return base::Transform({0, y, 0, 0}, base::MatrixRotationZ(degrees * kPi / 180.0f));
}

float Noise(float x, int octaves) {
  return base::FractalNoise(x, 75.0f, 0.5f, octaves);
}

// The lowest byte comes first and the top byte is dropped: 0x00FF8000 gives {0, 128/255, 1}. The
// cast to unsigned keeps the shifts free of sign bits.
std::array<float, 3> ColorFloats(std::int32_t color) {
  const auto bits = static_cast<std::uint32_t>(color);
  return {static_cast<float>(bits & 0xFFu) / 255.0f, static_cast<float>((bits >> 8) & 0xFFu) / 255.0f,
          static_cast<float>((bits >> 16) & 0xFFu) / 255.0f};
}

}  // namespace effects
