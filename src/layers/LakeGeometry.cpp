// Folding the picture into a lake and the lake's tint and haze.
#include "layers/LakeGeometry.h"

#include <cmath>

namespace layers {

namespace {

// The stored colour keeps red in the low byte and the vertex wants it in the third; alpha is
// truncated and wraps past 1. The default 0x00408000 with alpha 0.248 gives 0x3F008040.
std::uint32_t Argb(std::uint32_t bgr, float alpha) {
  const auto a = static_cast<std::uint32_t>(alpha * 255.0f) & 0xFFu;
  const std::uint32_t r = bgr & 0xFFu, g = (bgr >> 8) & 0xFFu, b = (bgr >> 16) & 0xFFu;
  return a << 24 | r << 16 | g << 8 | b;
}

}  // namespace

LakeCorners FoldLake(float width, float height, float fraction) {
  // Fraction 0.375 of a 480-high picture puts the horizon at 300, with v running from 0.625 there
  // to 0.25 at the bottom, so the rows above the horizon are shown mirrored.
  const float horizon = (1.0f - fraction) * height;
  return {{
      {0.0f, height, 0.0f, 1.0f - 2.0f * fraction},
      {0.0f, horizon, 0.0f, 1.0f - fraction},
      {width, height, 1.0f, 1.0f - 2.0f * fraction},
      {width, horizon, 1.0f, 1.0f - fraction},
  }};
}

std::array<LakeMeshVertex, 6> LakeMesh(const LakeCorners& corners, float s) {
  // The ripple map starts at 0.01 along the horizon and reaches s at the bottom edge.
  const std::array<std::array<float, 2>, 4> ripple = {{{0.01f, s}, {0.01f, 0.01f}, {s, s}, {s, 0.01f}}};
  auto vertex = [&](std::size_t i) {
    return LakeMeshVertex{corners[i].x, corners[i].y, 0.0f,        ripple[i][0],
                          ripple[i][1], corners[i].u, corners[i].v};
  };
  // Two triangles sharing the diagonal from corner 1 to corner 2.
  return {vertex(1), vertex(0), vertex(2), vertex(1), vertex(2), vertex(3)};
}

LakeQuad TintQuad(const LakeCorners& corners, const LakeLook& look) {
  const std::uint32_t bottom = Argb(look.color, look.tintAlpha);
  const std::uint32_t horizon = Argb(look.color, look.tintAlpha * (1.0f - look.horizonFade));
  return {{{corners[0].x, corners[0].y, 0.0f, bottom},
           {corners[1].x, corners[1].y, 0.0f, horizon},
           {corners[2].x, corners[2].y, 0.0f, bottom},
           {corners[3].x, corners[3].y, 0.0f, horizon}}};
}

LakeQuad HazeQuad(const LakeCorners& corners, float pictureHeight, const LakeLook& look) {
  // With FoldLake's corners this is fraction * H.
  const float lakeHeight = corners[2].y - corners[1].y;
  // c picture pixels whatever the lake's size (the fraction is positive here).
  const float band =
      std::trunc(lakeHeight / pictureHeight * static_cast<float>(look.hazeHeight) / look.fraction);
  const float horizon = corners[1].y;
  const float left = corners[0].x;
  // The same as corners[3].x.
  const float right = left + (corners[3].x - corners[0].x);
  const std::uint32_t clear = Argb(look.color, 0.0f);
  const std::uint32_t atHorizon = Argb(look.color, look.tintAlpha * (1.0f - look.horizonFade));
  return {{{left, horizon - band, 0.0f, clear},
           {left, horizon, 0.0f, atHorizon},
           {right, horizon - band, 0.0f, clear},
           {right, horizon, 0.0f, atHorizon}}};
}

}  // namespace layers
