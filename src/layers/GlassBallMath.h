// The glass ball's numbers: the hemisphere's bump texels, the disc mask, the background
// gradient, the ball's distance and scales, and the transforms of its two passes.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Matrix.h"

namespace layers {

constexpr std::uint32_t kBallBumpSize = 256;
constexpr std::uint32_t kBallMaskSize = 1024;
constexpr std::uint32_t kBallGradientSize = 256;

// Height of the hemisphere of radius 128 over the 256 x 256 bump map; 0 outside it.
float BallHeight(int x, int y);
// The texel (du, dv) in column x and row y: round(atan(h(x, y) - h(x + 1, y)) * 16297.466) and
// the same downwards; the last column compares the texel with itself (0, 0).
struct BallSlope {
  std::int16_t du, dv;
};
BallSlope BallBumpTexel(int x, int y);
// The whole map, row by row.
std::vector<BallSlope> BallBumpMap();
// 255 outside the disc of radius 508 around (512, 512), else 0; row by row.
std::vector<std::uint8_t> BallMask();
// A8R8G8B8 pixels of the 256 x 256 vertical gradient from the top colour to the bottom one
// (0x00BBGGRR each), alpha 0.
std::vector<std::uint32_t> BallGradient(std::uint32_t top, std::uint32_t bottom);

// What the ball's placement gives: ball distance z, inner scale s1, roll amplitude.
struct BallDerived {
  float z = -600, innerScale = 1, rollAmplitude = 0;
};
// d: ball size in per cent, g: lens; k1 fy: the background's horizontal scale times its share of
// the height.
BallDerived DeriveBall(float d, float g, float k1fy);

// Everything the two passes of the ball take from the layer.
struct BallInputs {
  BallDerived derived;
  float px = 0, py = 0;        // ball position
  float k1 = 1, k2 = 1;        // background scales
  float ox = 0, oy = 0;        // background offsets ox', oy'
  float fx = 1, fy = 1;        // background fractions
  float a = 1, b = 1;          // A x B: the pushed target or the back buffer
  float w = 1, h = 1;          // the layer's target size
  float pictureAspect = 1;     // W / H of the layer's picture
  float backgroundAspect = 1;  // W2 / H2
  int backgroundMode = 0;
  float lens = 0;  // g
  float rollValue = 0;
};
struct BallTransforms {
  base::Matrix world, view, projection, texture;
};
// The ball pass (the slide refracted) or the frame pass (decorations, the cut, the stand).
BallTransforms BallPass(const BallInputs& in, bool framePass);

}  // namespace layers
