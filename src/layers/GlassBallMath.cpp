// The glass ball's textures and transforms.
#include "layers/GlassBallMath.h"

#include <algorithm>
#include <cmath>

namespace layers {

// Height is the sphere's sqrt(128² - r²) over the squared distance r² from (128, 128), with 16384
// = 128²: the centre gives 128, (228, 128) gives r² = 10000 and about 79.9, and anything past the
// rim gives a flat 0.
float BallHeight(int x, int y) {
  const int r2 = (x - 128) * (x - 128) + (y - 128) * (y - 128);
  return r2 <= 16384 ? std::sqrt(static_cast<float>(16384 - r2)) : 0.0f;
}

BallSlope BallBumpTexel(int x, int y) {
  // Only the last column is special: on the last row y + 1 = 256 lies outside the disc, so its
  // height there is simply 0.
  if (x >= static_cast<int>(kBallBumpSize) - 1) return {0, 0};
  const float h = BallHeight(x, y);
  // 16297.466 = 25600 / (pi / 2): a right angle is 25600.
  auto slope = [](float difference) {
    // atan keeps the angle inside a right angle either way, so the result stays within ±25600 and
    // fits int16; a difference of 1 gives 12800.
    return static_cast<std::int16_t>(std::lround(std::atan(difference) * 16297.466));
  };
  // Each slope is positive where the surface falls towards the right or downward neighbour.
  return {slope(h - BallHeight(x + 1, y)), slope(h - BallHeight(x, y + 1))};
}

std::vector<BallSlope> BallBumpMap() {
  std::vector<BallSlope> texels;
  // 65536 texels, texel (x, y) at index y * 256 + x.
  texels.reserve(kBallBumpSize * kBallBumpSize);
  for (int y = 0; y < static_cast<int>(kBallBumpSize); ++y) {
    for (int x = 0; x < static_cast<int>(kBallBumpSize); ++x) texels.push_back(BallBumpTexel(x, y));
  }
  return texels;
}

std::vector<std::uint8_t> BallMask() {
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(kBallMaskSize) * kBallMaskSize);
  for (int y = 0; y < static_cast<int>(kBallMaskSize); ++y) {
    for (int x = 0; x < static_cast<int>(kBallMaskSize); ++x) {
      const int r2 = (x - 512) * (x - 512) + (y - 512) * (y - 512);
      // 258064 = 508²; the corner (0, 0) has r² = 524288 and so gets 255.
      mask[static_cast<std::size_t>(y) * kBallMaskSize + x] = r2 > 258064 ? 255 : 0;
    }
  }
  return mask;
}

std::vector<std::uint32_t> BallGradient(std::uint32_t top, std::uint32_t bottom) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kBallGradientSize) * kBallGradientSize);
  for (std::uint32_t i = 0; i < kBallGradientSize; ++i) {
    auto channel = [&](int shift) {
      const float t = static_cast<float>((top >> shift) & 0xFFu);
      const float b = static_cast<float>((bottom >> shift) & 0xFFu);
      // Row i takes t + (b - t) * i / 255, truncated, so row 0 is exactly the top colour and row
      // 255 exactly the bottom one.
      return static_cast<std::uint32_t>(std::trunc(static_cast<float>(i) / 255.0f * (b - t) + t)) & 0xFFu;
    };
    // Stored red in the low byte; the texel holds red in the third byte.
    const std::uint32_t pixel = channel(0) << 16 | channel(8) << 8 | channel(16);
    std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(i * kBallGradientSize), kBallGradientSize,
                pixel);
  }
  return pixels;
}

BallDerived DeriveBall(float d, float g, float k1fy) {
  BallDerived derived;
  // For positive d and k1fy z is negative; d = 100 and k1fy = 1 give -600, d = 0 gives -2400.
  derived.z = (-600.0f / (0.75f * d / 100.0f + 0.25f)) / k1fy;
  // g = 0, d = 100 and k1fy = 1 give 1.49 * 1.05 = 1.5645.
  derived.innerScale = (1.0f + 0.5f * g / 100.0f) * ((k1fy * d / 100.0f) * 1.105f + 0.385f) * 1.05f;
  // From 0.125 at lens 0 up to 0.1875 at lens 100.
  derived.rollAmplitude = 0.125f + 0.125f * 0.5f * g / 100.0f;
  return derived;
}

BallTransforms BallPass(const BallInputs& in, bool framePass) {
  const float z = in.derived.z;
  float x = (-z / 600.0f) * ((in.px + 250.0f) * in.k1 - 250.0f + (in.ox * 500.0f / in.a) / in.fx);
  // x is scaled by -z / 600 and y by z / 600, so with z negative y changes sign while x keeps it;
  // at z = -600 the factor is 1.
  float y = ((in.py + 250.0f) * in.k2 - 250.0f + (in.oy * 500.0f / in.b) / in.fy) * (z / 600.0f);
  if (in.backgroundMode == 1) {
    y = in.fy * y;
    x = (in.w / in.h) * x * in.fx;
  }
  float u0 = 0, v0 = 0, inner = in.fy;
  if (!framePass) {
    // The lens is truncated to a whole number and halved: lens 0 gives 1.5, lens 100 gives 1.0.
    const float a = 1.5f - 0.01f * static_cast<float>(static_cast<std::uint32_t>(in.lens) >> 1);
    u0 = in.derived.rollAmplitude * in.rollValue - a * (x / in.a) / in.pictureAspect;
    v0 = (y / in.b) * a;
    inner = in.derived.innerScale;
  }
  // A quarter turn, pi / 4.
  constexpr float kFov = 0.7853982f;
  BallTransforms t;
  t.world = base::MatrixTranslation(x, y, 0);
  t.view = base::MatrixLookAtLH({0, 0, z}, {0, 0, 0}, {0, 1, 0});
  t.projection = base::MatrixPerspectiveFovLH(kFov, in.w / in.h, 1.0f, 3000.0f);
  const float aspect2 = framePass && in.backgroundMode != 0 ? in.backgroundAspect : in.pictureAspect;
  const base::Matrix p2 = base::MatrixPerspectiveFovLH(kFov, aspect2, 1.0f, 3000.0f);
  // The view looks from (0, 0, z) at the origin, so its translation row has length |z|; inner then
  // scales that distance.
  const float d =
      std::sqrt(t.view(3, 0) * t.view(3, 0) + t.view(3, 1) * t.view(3, 1) + t.view(3, 2) * t.view(3, 2)) *
      inner;
  const float q = p2(2, 2) * d + p2(2, 3);
  t.texture = base::MatrixIdentity();
  // Only the first two columns carry u and v; the scale terms and offsets are set below.
  for (int row = 0; row < 4; ++row) t.texture(row, 0) = t.texture(row, 1) = 0.0f;
  t.texture(0, 0) = 0.5f * p2(0, 0) / q;
  t.texture(1, 1) = -0.5f * p2(1, 1) / q;
  // u wraps to its fraction, so 2.3 becomes 0.8 after the 0.5 shift; v is not wrapped.
  t.texture(3, 0) = u0 - std::floor(u0) + 0.5f;
  t.texture(3, 1) = v0 + 0.5f;
  return t;
}

}  // namespace layers
